// The JNI bridge against a real Java VM and the desktop stand-ins of java/.
#if SOMA_HAS_JNI

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "helpers/java_stand_ins.hpp"
#include "platform/java_bridge_jni.hpp"
#include "platform/ref.hpp"

// The Java VM and its native libraries keep memory to the process's end that is not ours to
// free: the leak checker (when the tests run under it) leaves it out.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its plain C name, hence the extern "C", and reads
    // one pattern per line. A leak is left out when a frame of its stack matches one of the
    // libraries.
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace soma {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kPlugins = "com.morvane.harbor.signal.relay.Plugins";

class JvmBridge : public ::testing::Test {
protected:
    // The Java VM lives as long as the process, so what one test left in the Java journal would
    // still be there for the next.
    void SetUp() override { stand_ins.reset(); }

    JniJavaBridge bridge;
    testing::JavaStandIns stand_ins{bridge};
};

TEST_F(JvmBridge, CallsStaticAndInstanceMethodsOfTheSameObject) {
    JavaClass plugins = bridge.bind_class(kPlugins);
    JavaObject plugin = bridge.call_static(plugins, "instance");
    ASSERT_FALSE(plugin.empty());
    bridge.call(plugin, "initializeAdMob", {std::string("0123456789abcde")});
    bridge.call(plugin, "showAdMob");
    // The journal numbers the objects it sees. Plugins#1 in all three entries shows that the later
    // calls reached the object instance() returned and not a new one.
    EXPECT_THAT(stand_ins.journal(), ElementsAre("Plugins.instance() -> Plugins#1", "Plugins#1.initializeAdMob(String 0123456789abcde)",
                                                 "Plugins#1.showAdMob()"));
}

TEST_F(JvmBridge, ChoosesTheMethodByTheJavaTypesOfTheArguments) {
    // The activity is an AppActivity; the constructor takes its base class, and of the two
    // loadAd overloads only loadAd(String) takes a text.
    JavaObject activity = bridge.get_static_field(bridge.bind_class("soma.host.AppHost"), "currentActivity");
    JavaObject wrapper = bridge.construct("soma.adnet.AdNetworkWrapper", {activity});
    bridge.call(wrapper, "loadAd", {std::string("123456789")});
    EXPECT_THAT(stand_ins.journal(), ElementsAre("new AdNetworkWrapper#1(AppActivity)", "AdNetworkWrapper#1.loadAd(String 123456789)"));
}

TEST_F(JvmBridge, TextsCrossAsJavaStrings) {
    JavaObject plugin = bridge.call_static(bridge.bind_class(kPlugins), "instance");
    // The tooth lies outside the first 65536 code points: four bytes in UTF-8 but a surrogate pair
    // in Java, and JNI's own modified UTF-8 writes such characters differently. The umlauts alone
    // would not show a mix-up there.
    bridge.call(plugin, "initializeAdMob", {std::string("Zähne 🦷 ü")});
    EXPECT_EQ(stand_ins.journal().back(), "Plugins#1.initializeAdMob(String Zähne 🦷 ü)");
}

TEST_F(JvmBridge, JavaFailuresBecomeJavaErrorsWithTheJavaMessage) {
    struct Case {
        const char* what;
        std::function<void(JniJavaBridge&)> call;
        const char* message;
    };
    // Several cases come close to something that exists: showAdMob is there but is not static and
    // takes no argument, and the real field is called currentActivity. Lookup has to match kind,
    // name and argument types together.
    const Case cases[] = {
        {"unknown class", [](JniJavaBridge& b) { b.bind_class("soma.NoSuchClass"); }, "NoClassDefFoundError: soma/NoSuchClass"},
        {"unknown static method", [](JniJavaBridge& b) { b.call_static(b.bind_class(kPlugins), "nothing"); },
         "no public static method com.morvane.harbor.signal.relay.Plugins.nothing()"},
        {"instance method called as static", [](JniJavaBridge& b) { b.call_static(b.bind_class(kPlugins), "showAdMob"); },
         "no public static method"},
        {"wrong argument types", [](JniJavaBridge& b) { b.call(b.call_static(b.bind_class(kPlugins), "instance"), "showAdMob", {std::string("x")}); },
         "no public method com.morvane.harbor.signal.relay.Plugins.showAdMob(java.lang.String)"},
        {"unknown field", [](JniJavaBridge& b) { b.get_static_field(b.bind_class("soma.host.AppHost"), "activity"); },
         "NoSuchFieldException: activity"},
        {"no fitting constructor", [](JniJavaBridge& b) { b.construct("soma.adnet.AdNetworkWrapper", {std::string("activity")}); },
         "no public constructor soma.adnet.AdNetworkWrapper.<init>(java.lang.String)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // All cases share one bridge, so each also shows that the failure before it left the
            // bridge usable.
            c.call(bridge);
            ADD_FAILURE() << "no JavaError";
        } catch (const JavaError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(JvmBridge, AnExceptionThrownInJavaPropagatesAndTheBridgeGoesOn) {
    JavaClass journal = bridge.bind_class("soma.standin.Journal");
    bridge.call_static(journal, "failOn", {std::string("showAdMob"), std::string("banner view is gone")});
    JavaObject plugin = bridge.call_static(bridge.bind_class(kPlugins), "instance");
    try {
        bridge.call(plugin, "showAdMob");
        ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "java.lang.IllegalStateException: banner view is gone");
    }
    // JNI allows hardly any call while a Java exception is pending, so this one works only if the
    // bridge cleared the exception before throwing its own error.
    bridge.call(plugin, "hideAdMob");
    EXPECT_EQ(stand_ins.journal().back(), "Plugins#1.hideAdMob()");
}

TEST_F(JvmBridge, ReleaseLetsJavaCollectTheObject) {
    JavaObject activity = bridge.get_static_field(bridge.bind_class("soma.host.AppHost"), "currentActivity");
    // Counted after the activity was fetched, so the wrapper alone accounts for the one handle
    // more.
    size_t before = bridge.live_handles();
    JavaObject wrapper = bridge.construct("soma.adnet.AdNetworkWrapper", {activity});
    EXPECT_EQ(bridge.live_handles(), before + 1);
    EXPECT_EQ(stand_ins.live_wrappers(), 1);
    bridge.release(wrapper);
    EXPECT_EQ(bridge.live_handles(), before);
    // The two counts watch different sides: live_handles() the references the bridge holds,
    // live_wrappers() the objects Java still has. A reference left behind anywhere would keep the
    // second at 1.
    EXPECT_EQ(stand_ins.live_wrappers(), 0);
    // The variable still exists after release, but using it fails as a null reference would.
    EXPECT_THROW(bridge.call(wrapper, "loadAd", {std::string("123456789")}), NullReference);
}

TEST_F(JvmBridge, EmptyTargetsFailBeforeReachingJava) {
    EXPECT_THROW(bridge.call(JavaObject{}, "showAdMob"), NullReference);
    EXPECT_THROW(bridge.call_static(JavaClass{}, "instance"), NullReference);
    // Nothing was written, so both calls were refused on the C++ side.
    EXPECT_THAT(stand_ins.journal(), ::testing::IsEmpty());
}

TEST_F(JvmBridge, TheProcessHasOneVmForEveryBridge) {
    JniJavaBridge second;
    // A JNIEnv belongs to a thread, so two bridges used on the same thread get the same one.
    EXPECT_EQ(second.env(), bridge.env());
    // A process can have only one Java VM, so once it runs, asking with another class path returns
    // the existing one and the new options have no effect.
    EXPECT_EQ(process_java_vm(), process_java_vm(JvmOptions{.class_path = "/elsewhere"}));
}

}  // namespace
}  // namespace soma

#endif
