// JavaBridge: calls from C++ into Java code by name: bind a class, call static and instance
// methods, read a static field, construct an object, release a handle. One bridge serves the
// whole process (a process holds at most one Java VM); the recording backend is the default.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace soma {

// A bound Java class. Empty (id 0) until a bind fills it.
struct JavaClass {
    std::uint64_t id = 0;
    bool empty() const { return id == 0; }
    bool operator==(const JavaClass&) const = default;
};

// A Java object the bridge keeps alive until it is released. Empty (id 0) stands for null.
struct JavaObject {
    std::uint64_t id = 0;
    bool empty() const { return id == 0; }
    bool operator==(const JavaObject&) const = default;
};

// One argument: a text becomes a java.lang.String, an object handle the object it names
// (an empty handle passes null).
using JavaArg = std::variant<std::string, JavaObject>;
using JavaArgs = std::vector<JavaArg>;

// A failure on the Java side (no such class or method, an exception the method threw);
// `what()` carries the Java exception's own text ("java.lang.IllegalStateException: ...").
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bridge. The public calls check their targets (an empty or released handle throws
// NullReference before anything reaches Java), then hand over to the backend. Methods are
// chosen by name and by the Java types of the arguments.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // The class named `qualified_name` ("a.b.C"); throws JavaError when there is none.
    JavaClass bind_class(const std::string& qualified_name);
    // Calls static method `name` of `cls`; returns its result (empty for void or null).
    JavaObject call_static(JavaClass cls, const std::string& name, const JavaArgs& args = {});
    // Reads static field `name` of `cls` (empty for null).
    JavaObject get_static_field(JavaClass cls, const std::string& name);
    // Constructs an object of the class named `qualified_name` with `args`.
    JavaObject construct(const std::string& qualified_name, const JavaArgs& args);
    // Calls instance method `name` of `target`; its result, if any, is dropped.
    void call(JavaObject target, const std::string& name, const JavaArgs& args = {});
    // Releases `object`; the handle is dead afterwards. Releasing an empty handle does nothing.
    void release(JavaObject object);

    // How many handles (classes and objects) the bridge holds now.
    virtual std::size_t live_handles() const = 0;

protected:
    virtual JavaClass do_bind_class(const std::string& qualified_name) = 0;
    virtual JavaObject do_call_static(JavaClass cls, const std::string& name, const JavaArgs& args) = 0;
    virtual JavaObject do_get_static_field(JavaClass cls, const std::string& name) = 0;
    virtual JavaObject do_construct(const std::string& qualified_name, const JavaArgs& args) = 0;
    virtual void do_call(JavaObject target, const std::string& name, const JavaArgs& args) = 0;
    virtual void do_release(JavaObject object) = 0;
    // True when `id` names a handle the backend still holds.
    virtual bool holds(std::uint64_t id) const = 0;

private:
    void check_target(std::uint64_t id, const char* what) const;
    void check_args(const JavaArgs& args) const;
};

// The process-wide bridge that the app's static entry points use. Until one is set, an
// in-process recording bridge.
JavaBridge& java_bridge();
// Makes `bridge` the process-wide bridge (nullptr brings back a fresh recording bridge).
void set_java_bridge(std::shared_ptr<JavaBridge> bridge);

}  // namespace soma
