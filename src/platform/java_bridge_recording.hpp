// RecordingJavaBridge: an in-process Java bridge that reaches no Java at all. It records every
// call, in order, so that tests and sessions can read back what crossed the bridge, and can be
// told to make a member fail as a Java exception would.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/java_bridge.hpp"

namespace soma {

enum class JavaCallKind { Bind, Static, Field, Construct, Call, Release };

// One call as the bridge received it.
struct JavaCall {
    JavaCallKind kind;
    std::string class_name;          // fully qualified; empty for Call and Release
    std::string member;              // method or field name, "<init>" for Construct; else empty
    std::vector<std::string> args;   // each argument as the text form writes it
    std::uint64_t target = 0;        // the class or object handle the call went to
    std::uint64_t result = 0;        // the handle the call returned (0: none)
    // The text form, e.g. "Plugins.instance().initializeAdMob('0a1b2c3d4e5f607')" (see
    // docs/java-bridge.md).
    std::string text;
};

class RecordingJavaBridge : public JavaBridge {
public:
    // Every call so far, in order.
    const std::vector<JavaCall>& calls() const { return calls_; }
    // The text forms of the calls from index `from` on.
    std::vector<std::string> texts(std::size_t from = 0) const;
    // From now on a call of method or field `member` ("<init>" for constructors, the qualified
    // name for a binding) is recorded and then throws JavaError(`message`).
    void fail_on(const std::string& member, const std::string& message) { failures_[member] = message; }
    // Forgets the calls and the failures; handles stay valid.
    void clear();

    std::size_t live_handles() const override { return labels_.size(); }

protected:
    JavaClass do_bind_class(const std::string& qualified_name) override;
    JavaObject do_call_static(JavaClass cls, const std::string& name, const JavaArgs& args) override;
    JavaObject do_get_static_field(JavaClass cls, const std::string& name) override;
    JavaObject do_construct(const std::string& qualified_name, const JavaArgs& args) override;
    void do_call(JavaObject target, const std::string& name, const JavaArgs& args) override;
    void do_release(JavaObject object) override;
    bool holds(std::uint64_t id) const override { return labels_.contains(id); }

private:
    // A new handle whose label (how the text form names it) is `label`.
    std::uint64_t keep(std::string label);
    std::vector<std::string> render(const JavaArgs& args) const;
    // Records `call`, throws when its member is set to fail, else returns its new result
    // handle (0 when it `returns` nothing).
    std::uint64_t record(JavaCall call, bool returns);

    std::vector<JavaCall> calls_;
    std::map<std::uint64_t, std::string> labels_;
    std::map<std::uint64_t, std::string> class_names_;
    std::map<std::string, std::string> failures_;
    std::uint64_t next_id_ = 1;
};

// "com.example.Thing" -> "Thing".
std::string simple_class_name(const std::string& qualified_name);

}  // namespace soma
