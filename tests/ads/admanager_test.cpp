// Admanager: the single-instance rule, the start sequence, the interstitial and rewarded
// rules, and the log lines of the rewarded events.
#include "ads/admanager.hpp"

#include <charconv>

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::TestEngine;

// The scene nearly every test here loads. Each ad kind has its own unit id, so a mixed-up id shows
// in an assertion, and the Marker child lets a test tell a dropped script from a dropped object.
const char* kHome = R"({"objects": [
  {"name": "Ads", "scripts": [{"class": "Admanager", "fields": {"appID": "app", "bannerID": "banner-unit",
     "fullScreenAdID": "interstitial-unit", "rewardedAdID": "rewarded-unit"}}], "children": [{"name": "Marker"}]}
]})";

// The order is requests, loaded, shown, hidden: {1, 0, 1, 0} means requested once and shown once,
// with no load finished and nothing hidden.
std::vector<int> counts(const AdNetwork& ads, AdKind kind) {
    const AdCounters& c = ads.counters(kind);
    return {c.requests, c.loaded, c.shown, c.hidden};
}

class AdmanagerTest : public ::testing::Test {
protected:
    void SetUp() override { t.load(0, kHome); }
    Admanager& manager() { return Admanager::instance.get(); }
    int info(const std::string& text) { return t.log().count(LogLevel::Info, text); }
    TestEngine t;
};

// The first three checks run before any frame, so the banner already counts as shown while its
// loaded count is still 0. Loads finish only as frames run, and after 60 of them the banner is on
// screen and the rewarded ad has reported its load once.
TEST_F(AdmanagerTest, StartsOnceWithBannerShownInterstitialAndRewardedRequested) {
    AdNetwork& ads = t.engine().ads();
    EXPECT_EQ(counts(ads, AdKind::Banner), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(counts(ads, AdKind::Interstitial), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(counts(ads, AdKind::Rewarded), (std::vector<int>{1, 0, 0, 0}));
    t.frames(60);
    const BannerView* banner = ads.banner_on_screen();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->unit_id(), "banner-unit");
    EXPECT_EQ(banner->position(), AdPosition::Bottom);
    EXPECT_EQ(info("HandleRewardedAdLoaded event received"), 1);
}

// Loading the scene again brings a second Admanager while the first one lives on. The first stays
// the instance, and the counters still at 1 show that the copy dropped out before it requested any
// ads.
TEST_F(AdmanagerTest, ALaterCopyLosesItsScriptButKeepsItsObject) {
    // Taken before the second load, because afterwards the path "Ads" leads to the new scene's
    // object and no longer to the surviving script.
    auto first = t.script("Ads", "Admanager");
    t.load(0, kHome);
    ASSERT_NE(t.object("Ads/Marker"), nullptr);
    EXPECT_TRUE(t.object("Ads/Marker")->active_in_hierarchy());
    EXPECT_EQ(t.script("Ads", "Admanager"), nullptr);  // the copy in the scene: dropped
    EXPECT_EQ(Admanager::instance.try_get(), first.get());
    int live = 0;
    for (const auto& script : t.engine().scripts()) live += script->class_name() == "Admanager";
    EXPECT_EQ(live, 1);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Banner).requests, 1);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Interstitial).requests, 1);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Rewarded).requests, 1);
}

// The inner scope destroys the first engine before the check. If the static instance still counted
// as alive then, the second engine's Admanager would be treated as a later copy and its banner
// request would be missing.
TEST(Admanager, ANewEngineStartsWithNoLiveInstance) {
    {
        TestEngine first;
        first.load(0, kHome);
        EXPECT_TRUE(alive(Admanager::instance));
    }
    EXPECT_FALSE(alive(Admanager::instance));
    TestEngine second;
    second.load(0, kHome);
    EXPECT_TRUE(alive(Admanager::instance));
    EXPECT_EQ(second.engine().ads().counters(AdKind::Banner).requests, 1);
}

// No frame has run, so the interstitial requested at the start has not loaded. The call adds a
// second request and shows nothing. The scheduler is compared with its own earlier count, so work
// already pending does not matter.
TEST_F(AdmanagerTest, ShowInterstitialBeforeTheLoadRequestsAtOnceAndSchedulesNothing) {
    size_t scheduled = t.engine().scheduler().pending();
    t.call("Ads", "Admanager", "ShowInterstitialAd");
    EXPECT_EQ(info("FullScreen Ad loaded"), 1);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Interstitial).requests, 2);
    EXPECT_EQ(t.engine().ads().full_screen(), nullptr);
    EXPECT_EQ(t.engine().scheduler().pending(), scheduled);
}

// The delay is pinned to the frame: 299 frames after the call the count is still 1, and the 300th
// makes it 2, which is five seconds at 60 frames a second.
TEST_F(AdmanagerTest, ShowInterstitialWithALoadedAdRequestsTheNextFiveSecondsLater) {
    t.frames(60);
    t.call("Ads", "Admanager", "ShowInterstitialAd");
    const AdUnit* shown = t.engine().ads().full_screen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->unit_id(), "interstitial-unit");
    // This line belongs to the path taken when no ad is ready, as the test before shows, so zero
    // proves that the other path ran.
    EXPECT_EQ(info("FullScreen Ad loaded"), 0);
    t.frames(299);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Interstitial).requests, 1);
    t.frames(1);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Interstitial).requests, 2);
}

// The log is cleared first so that lines from the start do not count. The single rewarded request
// is the one made at the start; the call adds none.
TEST_F(AdmanagerTest, ChoseToWatchAdBeforeTheLoadDoesNothingAndLogsNothing) {
    t.log().clear();
    t.call("Ads", "Admanager", "ChoseToWatchAd");
    EXPECT_TRUE(t.log().lines().empty());
    EXPECT_EQ(t.engine().ads().counters(AdKind::Rewarded).shown, 0);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Rewarded).requests, 1);
}

// Instance is static: these tests run one engine at a time, as runs do.
TEST(Admanager, ARewardWritesTheGreenLineThenTheAmountInShortestForm) {
    struct Case {
        double amount;
        const char* type;
        const char* line;
    };
    const Case cases[] = {
        {10.0, "coins", "HandleRewardedAdRewarded event received for 10 coins"},
        {2.5, "gems", "HandleRewardedAdRewarded event received for 2.5 gems"},
        {0.1, "coins", "HandleRewardedAdRewarded event received for 0.1 coins"},
        {1e6, "coins", "HandleRewardedAdRewarded event received for 1e+06 coins"},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each engine is gone before the next case needs the static
        // instance.
        TestEngine fresh;
        fresh.load(0, kHome);
        fresh.engine().ads().set_reward({c.type, c.amount});
        fresh.frames(60);
        fresh.call("Ads", "Admanager", "ChoseToWatchAd");
        // Cleared once the ad is showing, so the exact list below holds only what finishing it
        // writes: the green line, the amount, then the close.
        fresh.log().clear();
        ASSERT_TRUE(fresh.engine().ads().finish_rewarded());
        std::vector<std::string> lines;
        for (const auto& line : fresh.log().lines()) lines.push_back(line.text);
        EXPECT_EQ(lines, (std::vector<std::string>{"<color=#00FF00>Open Scene...</color>", c.line, "HandleRewardedAdClosed event received"}));
    }
}

// Both ads have loaded by frame 60. The interstitial takes the screen first, so the rewarded ad
// fails because of that and not for want of a load.
TEST_F(AdmanagerTest, AVideoThatFailsToShowLogsTheMessage) {
    t.frames(60);
    t.call("Ads", "Admanager", "ShowInterstitialAd");
    t.call("Ads", "Admanager", "ChoseToWatchAd");
    EXPECT_EQ(info("HandleRewardedAdFailedToShow event received with message: Another ad is already on screen."), 1);
}

// Scene 1 has no Ads object, so coming back to scene 0 is a real return. The shown count stays at
// the 1 from the start, and the 120 frames leave time for a banner that would wrongly reappear.
TEST_F(AdmanagerTest, HideBannerHidesItForTheRestOfTheRun) {
    t.frames(60);
    t.call("Ads", "Admanager", "HideBanner");
    t.load(1, R"({"objects": [{"name": "Other"}]})");
    t.load(0, kHome);
    t.frames(120);
    EXPECT_EQ(t.engine().ads().banner_on_screen(), nullptr);
    EXPECT_EQ(t.engine().ads().counters(AdKind::Banner).shown, 1);
}

// The scene gives the script no fields at all, yet a banner is still requested and reaches the
// screen with an empty id.
TEST(Admanager, AnEmptyAdUnitIdentifierIsPassedOnUnchanged) {
    TestEngine fresh;
    fresh.load(0, R"({"objects": [{"name": "Ads", "scripts": [{"class": "Admanager"}]}]})");
    fresh.frames(60);
    ASSERT_NE(fresh.engine().ads().banner_on_screen(), nullptr);
    EXPECT_EQ(fresh.engine().ads().banner_on_screen()->unit_id(), "");
}

// The values sit on both sides of the change to exponent form, such as 0.0001 and 1e-5, or 999999
// and 1234567, and end with the smallest and largest positive finite doubles.
TEST(Admanager, RewardAmountsPrintInTheShortestFormThatReadsBack) {
    // The printf loop must agree with the standard library's shortest general form.
    for (double value : {10.0, 0.0, -3.0, 2.5, 0.1, 1.0 / 3.0, 1e21, 1e-7, 123456789.0, 999999.0, 1234567.0, 100000.0,
                         0.0001, 1e-5, 0.000123456, 5e-324, 1.7976931348623157e308}) {
        // The shortest form of a double takes at most 24 characters, so 40 is enough. to_chars
        // writes no terminator, which is why the string is built from the end pointer.
        char text[40];
        auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr;
        EXPECT_EQ(format_general(value), std::string(text, end)) << value;
    }
}

}  // namespace
}  // namespace soma
