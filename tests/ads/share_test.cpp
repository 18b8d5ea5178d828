// Share over the recording bridge: what crosses, in what order, and what happens on failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "ads/share.hpp"
#include "ads/share_settings.hpp"
#include "helpers/share_fixture.hpp"
#include "helpers/test_engine.hpp"
#include "platform/java_bridge_recording.hpp"
#include "platform/ref.hpp"

namespace soma {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The bridge writes down each call as text, so these tests need no Java VM. It is shared with the
// fixture, so what Share sends through it can be read back here.
class ShareOverRecording : public ::testing::Test {
protected:
    std::shared_ptr<RecordingJavaBridge> java = std::make_shared<RecordingJavaBridge>();
    testing::ShareFixture fixture{java};
};

// The two initialise rows expect the same calls. The share row binds the class and fetches the
// instance again although both are held by then, and the leadBolt rows end by releasing the
// wrapper they made.
TEST_F(ShareOverRecording, EachOperationSendsItsCalls) {
    struct Case {
        const char* operation;
        // The operations are static and take nothing, so a plain function pointer can hold each of
        // them.
        void (*run)();
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"InitializeAds", &Share::InitializeAds,
         {"Plugins.class", "Plugins.instance()", "Plugins.instance().initializeAdMob('0a1b2c3d4e5f607')"}},
        {"InitializeAdmob", &Share::InitializeAdmob,
         {"Plugins.class", "Plugins.instance()", "Plugins.instance().initializeAdMob('0a1b2c3d4e5f607')"}},
        {"DisplayAdmob", &Share::DisplayAdmob, {"Plugins.instance().showAdMob()"}},
        {"HideAllAds", &Share::HideAllAds, {"Plugins.instance().hideAdMob()", "Plugins.instance().hideInMobi()"}},
        {"share", &Share::share, {"Plugins.class", "Plugins.instance()", "Plugins.instance().ShareOnClick()"}},
        {"leadBoltInstertitial", &Share::leadBoltInstertitial,
         {"AppHost.class", "AppHost.currentActivity", "new AdNetworkWrapper(AppHost.currentActivity)",
          "new AdNetworkWrapper(AppHost.currentActivity).loadAd('111222333')", "release(new AdNetworkWrapper(AppHost.currentActivity))"}},
        {"leadBoltWall", &Share::leadBoltWall,
         {"AppHost.class", "AppHost.currentActivity", "new AdNetworkWrapper(AppHost.currentActivity)",
          "new AdNetworkWrapper(AppHost.currentActivity).loadAd('444555666')", "release(new AdNetworkWrapper(AppHost.currentActivity))"}},
    };
    // In this order every operation has what it needs: the initialises come first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // The record grows across the rows, so each row is compared from where it began: the first
        // sends three calls, and the second therefore starts at index 3.
        size_t from = java->calls().size();
        c.run();
        EXPECT_THAT(java->texts(from), ElementsAreArray(c.calls));
    }
}

// An initialise records three calls: the class, instance() and initializeAdMob. The first fills
// indexes 0 to 2 and the second 3 to 5, so its class is the result of call 3 and its object that
// of call 4.
TEST_F(ShareOverRecording, TheSecondInitialiseReplacesBothHandles) {
    Share::InitializeAds();
    JavaClass first_class = Share::pluginClass;
    JavaObject first_object = Share::jObject;
    Share::InitializeAdmob();
    EXPECT_NE(Share::pluginClass, first_class);
    EXPECT_NE(Share::jObject, first_object);
    const auto& calls = java->calls();
    EXPECT_EQ(Share::pluginClass.id, calls[3].result);  // the second binding
    EXPECT_EQ(Share::jObject.id, calls[4].result);      // the second instance()
    Share::DisplayAdmob();
    EXPECT_EQ(calls.back().target, Share::jObject.id);
}

// The empty record shows that the missing object is noticed on the C++ side, before anything is
// handed to the bridge.
TEST_F(ShareOverRecording, ShowAndHideBeforeAnyInitialiseFailWithANullReference) {
    EXPECT_THROW(Share::DisplayAdmob(), NullReference);
    EXPECT_THROW(Share::HideAllAds(), NullReference);
    EXPECT_THAT(java->calls(), IsEmpty());
}

// Tried with the fields empty and again with them filled, so neither setting them nor replacing
// the object would go unnoticed.
TEST_F(ShareOverRecording, ShareLeavesTheStaticFieldsAlone) {
    Share::share();
    EXPECT_TRUE(Share::pluginClass.empty());
    EXPECT_TRUE(Share::jObject.empty());
    Share::InitializeAds();
    JavaObject plugin = Share::jObject;
    Share::share();
    EXPECT_EQ(Share::jObject, plugin);
}

TEST_F(ShareOverRecording, AFailingHideAdMobStopsBeforeHideInMobi) {
    Share::InitializeAds();
    java->fail_on("hideAdMob", "banner view is gone");
    // Taken after the initialise so that its three calls are left out. The failing call is still
    // recorded, and nothing may follow it.
    size_t from = java->calls().size();
    try {
        Share::HideAllAds();
        ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& error) {
        EXPECT_THAT(error.what(), HasSubstr("banner view is gone"));
    }
    EXPECT_THAT(java->texts(from), ElementsAre("Plugins.instance().hideAdMob()"));
}

// "<init>" is the Java VM's name for a constructor. When that fails there is no wrapper, so the
// second row expects no release, while the first expects one even though loadAd threw.
TEST_F(ShareOverRecording, TheWrapperIsReleasedWhenLoadAdThrowsButNotWhenItWasNeverMade) {
    struct Case {
        const char* failing;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"loadAd",
         {"AppHost.class", "AppHost.currentActivity", "new AdNetworkWrapper(AppHost.currentActivity)",
          "new AdNetworkWrapper(AppHost.currentActivity).loadAd('111222333')", "release(new AdNetworkWrapper(AppHost.currentActivity))"}},
        {"<init>", {"AppHost.class", "AppHost.currentActivity", "new AdNetworkWrapper(AppHost.currentActivity)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        java->clear();
        java->fail_on(c.failing, "no fill");
        // Counted anew for each row, because each failing call leaves two more handles behind. In
        // the first row the wrapper is made and released, in the second it never exists, so both
        // come to plus two.
        size_t held = java->live_handles();
        EXPECT_THROW(Share::leadBoltInstertitial(), JavaError);
        EXPECT_THAT(java->texts(), ElementsAreArray(c.calls));
        EXPECT_EQ(java->live_handles(), held + 2);  // the host class and the activity stay, as specified
    }
}

// leadBoltWall fails as well, although the text it was given is wrong about the account id: the
// file is checked as a whole before any one identifier is used.
TEST_F(ShareOverRecording, ABadSettingsFileStopsAnOperationBeforeItReachesJava) {
    std::ofstream(fixture.settings_file()) << R"({"ad_account_id": "nope"})";
    // Named again after the rewrite, since settings that have been read once are kept for the run.
    use_share_settings_file(fixture.settings_file());
    EXPECT_THROW(Share::InitializeAds(), SettingsError);
    EXPECT_THROW(Share::leadBoltWall(), SettingsError);
    EXPECT_THAT(java->calls(), IsEmpty());
    EXPECT_TRUE(Share::jObject.empty());
}

// The first press comes before any initialise and leaves exactly one error in the log. The same
// engine then runs both operations, and hideInMobi as the last call shows that HideAllAds got to
// its end.
TEST_F(ShareOverRecording, AButtonBoundToAnOperationLogsTheNullReferenceAndTheAppGoesOn) {
    testing::TestEngine engine;
    engine.load(0, R"({"objects": [{"name": "Bridge", "scripts": [{"class": "Share"}]}]})");
    engine.call("Bridge", "Share", "HideAllAds");
    EXPECT_EQ(engine.log().count(LogLevel::Error, "NullReferenceException in Share.HideAllAds (Bridge): field 'jObject': reference is not assigned"), 1);
    EXPECT_EQ(engine.log().error_count(), 1);
    engine.call("Bridge", "Share", "InitializeAds");
    engine.call("Bridge", "Share", "HideAllAds");
    EXPECT_EQ(java->texts().back(), "Plugins.instance().hideInMobi()");
}

}  // namespace
}  // namespace soma
