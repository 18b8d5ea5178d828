/*
 * Stands in for Java by writing each call down as readable text instead of running it. The `do_`
 * methods build that text from the labels of the handles involved and pass it to `record`, which
 * logs it, throws if a failure is set for that name, and otherwise hands out a new handle where a
 * result is due. Such a handle is labelled with the call that made it, so chained calls read like
 * source code: `A.get()` and then `A.get().run('x')`.
 */
#include "platform/java_bridge_recording.hpp"

namespace soma {

// "a.b.C" gives "C"; a name without a dot comes back whole.
std::string simple_class_name(const std::string& qualified_name) {
    auto dot = qualified_name.rfind('.');
    return dot == std::string::npos ? qualified_name : qualified_name.substr(dot + 1);
}

namespace {
std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& arg : args) text += (text.empty() ? "" : ", ") + arg;
    return text;
}
}  // namespace

std::vector<std::string> RecordingJavaBridge::texts(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < calls_.size(); ++i) out.push_back(calls_[i].text);
    return out;
}

// Handle labels and the id counter are left alone, so handles given out earlier can still be used.
void RecordingJavaBridge::clear() {
    calls_.clear();
    failures_.clear();
}

std::uint64_t RecordingJavaBridge::keep(std::string label) {
    std::uint64_t id = next_id_++;
    labels_[id] = std::move(label);
    return id;
}

// Texts are quoted to tell them from handles: the text null shows as 'null', an empty handle as
// null.
std::vector<std::string> RecordingJavaBridge::render(const JavaArgs& args) const {
    std::vector<std::string> out;
    for (const auto& arg : args) {
        if (auto* text = std::get_if<std::string>(&arg)) out.push_back("'" + *text + "'");
        else if (auto object = std::get<JavaObject>(arg); object.empty()) out.push_back("null");
        else out.push_back(labels_.at(object.id));
    }
    return out;
}

std::uint64_t RecordingJavaBridge::record(JavaCall call, bool returns) {
    // A failing member has reached "Java" (it is recorded) and then throws, as a Java method
    // would; a binding fails by the class's name.
    std::string key = call.kind == JavaCallKind::Bind ? call.class_name : call.member;
    // Failures are looked up by member name alone, so one set for "<init>" hits the constructors
    // of every class. Releases are exempt.
    bool fails = call.kind != JavaCallKind::Release && failures_.contains(key);
    // Taken before `call` is moved into the log on the next line. A bound class is labelled "C",
    // although its log text is "C.class".
    std::string label = call.kind == JavaCallKind::Bind ? simple_class_name(call.class_name) : call.text;
    calls_.push_back(std::move(call));
    if (fails) throw JavaError("java.lang.RuntimeException: " + failures_.at(key));
    if (!returns) return 0;
    calls_.back().result = keep(label);
    return calls_.back().result;
}

JavaClass RecordingJavaBridge::do_bind_class(const std::string& qualified_name) {
    std::uint64_t id = record({JavaCallKind::Bind, qualified_name, "", {}, 0, 0, simple_class_name(qualified_name) + ".class"}, true);
    // The label holds just the simple name, so the full name is kept here for later static calls
    // and field reads.
    class_names_[id] = qualified_name;
    return {id};
}

JavaObject RecordingJavaBridge::do_call_static(JavaClass cls, const std::string& name, const JavaArgs& args) {
    auto rendered = render(args);
    std::string text = labels_.at(cls.id) + "." + name + "(" + joined(rendered) + ")";
    return {record({JavaCallKind::Static, class_names_.at(cls.id), name, rendered, cls.id, 0, text}, true)};
}

JavaObject RecordingJavaBridge::do_get_static_field(JavaClass cls, const std::string& name) {
    std::string text = labels_.at(cls.id) + "." + name;
    return {record({JavaCallKind::Field, class_names_.at(cls.id), name, {}, cls.id, 0, text}, true)};
}

JavaObject RecordingJavaBridge::do_construct(const std::string& qualified_name, const JavaArgs& args) {
    auto rendered = render(args);
    std::string text = "new " + simple_class_name(qualified_name) + "(" + joined(rendered) + ")";
    return {record({JavaCallKind::Construct, qualified_name, "<init>", rendered, 0, 0, text}, true)};
}

void RecordingJavaBridge::do_call(JavaObject target, const std::string& name, const JavaArgs& args) {
    auto rendered = render(args);
    record({JavaCallKind::Call, "", name, rendered, target.id, 0, labels_.at(target.id) + "." + name + "(" + joined(rendered) + ")"}, false);
}

void RecordingJavaBridge::do_release(JavaObject object) {
    // The text needs the label, so it is built before the label is erased.
    std::string text = "release(" + labels_.at(object.id) + ")";
    labels_.erase(object.id);
    record({JavaCallKind::Release, "", "", {}, object.id, 0, text}, false);
}

}  // namespace soma
