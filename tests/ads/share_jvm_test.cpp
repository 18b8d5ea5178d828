// Share against a real Java VM and the desktop stand-ins of java/.
#if SOMA_HAS_JNI

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "ads/share.hpp"
#include "helpers/java_stand_ins.hpp"
#include "helpers/share_fixture.hpp"
#include "helpers/test_engine.hpp"
#include "platform/java_bridge_jni.hpp"
#include "platform/ref.hpp"

namespace soma {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class JvmShare : public ::testing::Test {
protected:
    void SetUp() override { stand_ins.reset(); }
    // Makes the stand-ins' `member` throw from now on.
    void fail_on(const std::string& member, const std::string& message) {
        bridge->call_static(bridge->bind_class("soma.standin.Journal"), "failOn", {member, message});
    }

    std::shared_ptr<JniJavaBridge> bridge = std::make_shared<JniJavaBridge>();
    testing::ShareFixture fixture{bridge};
    testing::JavaStandIns stand_ins{*bridge};
};

// Each initialise asks Java for its own instance, so #1 is followed by #2 and the static fields
// are overwritten. The closing DisplayAdmob shows that the new object is the one in use.
TEST_F(JvmShare, TheSecondInitialiseLeavesBothFieldsOnItsOwnHandles) {
    Share::InitializeAds();
    JavaClass first_class = Share::pluginClass;
    JavaObject first_object = Share::jObject;
    Share::InitializeAdmob();
    EXPECT_THAT(stand_ins.journal(),
                ElementsAre("Plugins.instance() -> Plugins#1", "Plugins#1.initializeAdMob(String 0a1b2c3d4e5f607)",
                            "Plugins.instance() -> Plugins#2", "Plugins#2.initializeAdMob(String 0a1b2c3d4e5f607)"));
    EXPECT_NE(Share::pluginClass, first_class);
    EXPECT_NE(Share::jObject, first_object);
    JNIEnv* env = bridge->env();
    jclass plugins = env->FindClass("com/morvane/harbor/signal/relay/Plugins");
    // Two JNI references to one class can have different values, so they are compared with
    // IsSameObject and not with ==.
    EXPECT_TRUE(env->IsSameObject(bridge->global(Share::pluginClass.id), plugins));
    // FindClass returned a local reference. This code was not called from Java, so no return to
    // Java would free it.
    env->DeleteLocalRef(plugins);
    Share::DisplayAdmob();
    EXPECT_EQ(stand_ins.journal().back(), "Plugins#2.showAdMob()");
}

// Both shows land on #1 with no further instance() entry, so the object is kept between calls and
// not fetched again.
TEST_F(JvmShare, DisplayAdmobReachesTheVeryObjectTheInitialiseFetched) {
    Share::InitializeAds();
    Share::DisplayAdmob();
    Share::DisplayAdmob();
    EXPECT_THAT(stand_ins.journal(), ElementsAre("Plugins.instance() -> Plugins#1", "Plugins#1.initializeAdMob(String 0a1b2c3d4e5f607)",
                                                 "Plugins#1.showAdMob()", "Plugins#1.showAdMob()"));
}

TEST_F(JvmShare, HideAllAdsHidesAdMobFirst) {
    Share::InitializeAds();
    Share::HideAllAds();
    // Held in a variable because both iterators must come from the same vector. The last two
    // entries are the hides; those before them come from the initialise.
    auto journal = stand_ins.journal();
    EXPECT_THAT(std::vector(journal.end() - 2, journal.end()), ElementsAre("Plugins#1.hideAdMob()", "Plugins#1.hideInMobi()"));
}

// The failure is set once and covers both halves. A direct call lets the JavaError out to the
// caller, while a call through the engine ends as an error line in the log. The failing call is
// itself journalled, so hideAdMob being last means hideInMobi was not reached.
TEST_F(JvmShare, AThrowingHideAdMobSkipsHideInMobiAndItsMessageReachesTheCaller) {
    Share::InitializeAds();
    fail_on("hideAdMob", "ad view was never attached");
    try {
        Share::HideAllAds();
        ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "java.lang.IllegalStateException: ad view was never attached");
    }
    EXPECT_EQ(stand_ins.journal().back(), "Plugins#1.hideAdMob()");

    // Through a button, the message lands on the debug log.
    testing::TestEngine engine;
    engine.load(0, R"({"objects": [{"name": "Bridge", "scripts": [{"class": "Share"}]}]})");
    engine.call("Bridge", "Share", "HideAllAds");
    EXPECT_EQ(engine.log().count(LogLevel::Error,
                                 "Exception in Share.HideAllAds (Bridge): java.lang.IllegalStateException: ad view was never attached"),
              1);
    EXPECT_EQ(stand_ins.journal().back(), "Plugins#1.hideAdMob()");
}

// Both ids would fit in an int, so the word String in the journal is what proves their type. These
// operations work on a wrapper of their own and leave the static fields empty.
TEST_F(JvmShare, SectionIdentifiersArriveAsStrings) {
    Share::leadBoltInstertitial();
    Share::leadBoltWall();
    EXPECT_THAT(stand_ins.journal(), ElementsAre("new AdNetworkWrapper#1(AppActivity)", "AdNetworkWrapper#1.loadAd(String 111222333)",
                                                 "new AdNetworkWrapper#2(AppActivity)", "AdNetworkWrapper#2.loadAd(String 444555666)"));
    EXPECT_TRUE(Share::jObject.empty());
    EXPECT_TRUE(Share::pluginClass.empty());
}

// The first call returns and the second throws. Two wrappers made and none alive means both ways
// out release theirs.
TEST_F(JvmShare, TheWrapperIsReleasedWhetherLoadAdReturnsOrThrows) {
    Share::leadBoltWall();
    fail_on("loadAd", "no ad to show");
    // Counted after the successful call, so the difference below belongs to the failing call
    // alone.
    size_t held = bridge->live_handles();
    EXPECT_THROW(Share::leadBoltInstertitial(), JavaError);
    EXPECT_EQ(stand_ins.count("soma/adnet/AdNetworkWrapper", "made"), 2);
    EXPECT_EQ(stand_ins.live_wrappers(), 0);
    // What a call leaves held is the host class and the activity, never the wrapper.
    EXPECT_EQ(bridge->live_handles(), held + 2);
}

TEST_F(JvmShare, ShowAndHideBeforeAnyInitialiseFailBeforeReachingJava) {
    EXPECT_THROW(Share::DisplayAdmob(), NullReference);
    EXPECT_THROW(Share::HideAllAds(), NullReference);
    EXPECT_THAT(stand_ins.journal(), IsEmpty());
}

// share() fetches an instance for itself, #2, while the field still holds #1 from the initialise.
TEST_F(JvmShare, ShareShowsTheShareTextAndLeavesTheFieldsAlone) {
    Share::InitializeAds();
    JavaObject plugin = Share::jObject;
    ::testing::internal::CaptureStdout();
    Share::share();
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("Share: Soma, learn human anatomy"));
    EXPECT_EQ(stand_ins.journal().back(), "Plugins#2.ShareOnClick()");
    EXPECT_EQ(Share::jObject, plugin);
}

}  // namespace
}  // namespace soma

#endif
