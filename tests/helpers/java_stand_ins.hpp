// Reads back what the desktop Java stand-ins (java/) received, straight through JNI, for the
// tests that run against a real Java VM.
#pragma once

#if SOMA_HAS_JNI

#include <sstream>
#include <string>
#include <vector>

#include "platform/java_bridge_jni.hpp"

namespace soma::testing {

class JavaStandIns {
public:
    explicit JavaStandIns(JniJavaBridge& bridge) : env_(bridge.env()) {}

    // Forgets what the stand-ins received, the failures they were told of and the wrappers made.
    void reset() {
        call_void("soma/standin/Journal", "clear");
        call_void("soma/adnet/AdNetworkWrapper", "forget");
        call_void("com/morvane/harbor/signal/relay/Plugins", "forget");
    }
    // Every journal entry so far, in order ("Plugins#1.showAdMob()").
    std::vector<std::string> journal() {
        jclass type = env_->FindClass("soma/standin/Journal");
        jmethodID utf8 = env_->GetStaticMethodID(type, "utf8", "()[B");
        auto bytes = static_cast<jbyteArray>(env_->CallStaticObjectMethod(type, utf8));
        std::string text(static_cast<size_t>(env_->GetArrayLength(bytes)), '\0');
        env_->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
        env_->DeleteLocalRef(bytes);
        env_->DeleteLocalRef(type);
        std::stringstream lines(text);
        std::vector<std::string> out;
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }
    // The result of a static `int name()` of the class `slashed_class`.
    int count(const char* slashed_class, const char* name) {
        jclass type = env_->FindClass(slashed_class);
        int value = env_->CallStaticIntMethod(type, env_->GetStaticMethodID(type, name, "()I"));
        env_->DeleteLocalRef(type);
        return value;
    }
    // Wrappers of the ad network still reachable after a full collection.
    int live_wrappers() { return count("soma/adnet/AdNetworkWrapper", "live"); }

private:
    void call_void(const char* slashed_class, const char* name) {
        jclass type = env_->FindClass(slashed_class);
        env_->CallStaticVoidMethod(type, env_->GetStaticMethodID(type, name, "()V"));
        env_->DeleteLocalRef(type);
    }
    JNIEnv* env_;
};

}  // namespace soma::testing

#endif
