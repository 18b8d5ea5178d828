// JniJavaBridge: the Java bridge over a real Java VM through JNI. A process holds one VM: on
// desktop the first bridge starts it with JNI_CreateJavaVM, on Android it is the host
// activity's VM, handed over when the host loads the library.
#pragma once

#if SOMA_HAS_JNI || defined(__ANDROID__)

#include <jni.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/java_bridge.hpp"

namespace soma {

struct JvmOptions {
    // Where the VM finds the app's classes (desktop only; ignored once the VM runs).
    // Empty: $SOMA_JAVA_CLASSPATH, else the classes this build compiled.
    std::string class_path;
    // More VM options: no signal handlers of the VM's own for the host's signals, a small GC.
    std::vector<std::string> options = {"-Xrs", "-XX:+UseSerialGC"};
};

// The process's Java VM, started with `options` on first use (later calls ignore them);
// throws JavaError when it cannot be had.
JavaVM* process_java_vm(const JvmOptions& options = {});

class JniJavaBridge : public JavaBridge {
public:
    // A bridge over the process's VM (starting it when needed); throws JavaError.
    explicit JniJavaBridge(const JvmOptions& options = {});
    // Releases every handle still held.
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    std::size_t live_handles() const override { return refs_.size(); }

    // The calling thread's JNI environment (the thread is attached when it was not).
    JNIEnv* env() const;
    // The global reference behind `id`, or nullptr.
    jobject global(std::uint64_t id) const;

protected:
    JavaClass do_bind_class(const std::string& qualified_name) override;
    JavaObject do_call_static(JavaClass cls, const std::string& name, const JavaArgs& args) override;
    JavaObject do_get_static_field(JavaClass cls, const std::string& name) override;
    JavaObject do_construct(const std::string& qualified_name, const JavaArgs& args) override;
    void do_call(JavaObject target, const std::string& name, const JavaArgs& args) override;
    void do_release(JavaObject object) override;
    bool holds(std::uint64_t id) const override { return refs_.contains(id); }

private:
    // Makes a global reference of `local` (nullptr stays empty) and returns its handle.
    std::uint64_t keep(JNIEnv* env, jobject local);

    JavaVM* vm_;
    std::unordered_map<std::uint64_t, jobject> refs_;
    std::uint64_t next_id_ = 1;
};

}  // namespace soma

#endif
