/*
 * Puts argument checks in front of a Java backend and holds the one bridge the process uses. Calls
 * that take a handle first ask the backend, through `holds`, whether it is still live, and only
 * then go on to the matching `do_` method. A bad handle therefore throws before the backend acts
 * on it.
 */
#include "platform/java_bridge.hpp"

#include "platform/java_bridge_recording.hpp"
#include "platform/ref.hpp"

namespace soma {

void JavaBridge::check_target(std::uint64_t id, const char* what) const {
    if (id == 0) throw NullReference(std::string("Java ") + what + " handle is empty");
    if (!holds(id)) throw NullReference(std::string("Java ") + what + " handle #" + std::to_string(id) + " was released");
}

// Empty object arguments pass unchecked because they stand for Java null; texts carry no handle to
// check.
void JavaBridge::check_args(const JavaArgs& args) const {
    for (const auto& arg : args)
        if (auto* object = std::get_if<JavaObject>(&arg); object && !object->empty()) check_target(object->id, "argument");
}

JavaClass JavaBridge::bind_class(const std::string& qualified_name) { return do_bind_class(qualified_name); }

JavaObject JavaBridge::call_static(JavaClass cls, const std::string& name, const JavaArgs& args) {
    check_target(cls.id, "class");
    check_args(args);
    return do_call_static(cls, name, args);
}

JavaObject JavaBridge::get_static_field(JavaClass cls, const std::string& name) {
    check_target(cls.id, "class");
    return do_get_static_field(cls, name);
}

JavaObject JavaBridge::construct(const std::string& qualified_name, const JavaArgs& args) {
    check_args(args);
    return do_construct(qualified_name, args);
}

void JavaBridge::call(JavaObject target, const std::string& name, const JavaArgs& args) {
    check_target(target.id, "object");
    check_args(args);
    do_call(target, name, args);
}

void JavaBridge::release(JavaObject object) {
    // This return must precede `check_target`, which would throw on id 0.
    if (object.empty()) return;
    check_target(object.id, "object");
    do_release(object);
}

namespace {
std::shared_ptr<JavaBridge>& process_bridge() {
    static std::shared_ptr<JavaBridge> bridge = std::make_shared<RecordingJavaBridge>();
    return bridge;
}
}  // namespace

JavaBridge& java_bridge() { return *process_bridge(); }

// Replacing the bridge drops this holder's share of the old one, so a reference from
// `java_bridge()` may dangle afterwards.
void set_java_bridge(std::shared_ptr<JavaBridge> bridge) {
    process_bridge() = bridge ? std::move(bridge) : std::make_shared<RecordingJavaBridge>();
}

}  // namespace soma
