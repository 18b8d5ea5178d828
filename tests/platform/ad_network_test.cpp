// The simulated ad network: load latency and fill, shows and the full-screen slot, the
// rewarded video's events, the banner strip and the counters.
#include "platform/ad_network.hpp"

#include <gtest/gtest.h>

#include "platform/ad_request.hpp"

namespace soma {
namespace {

// One frame at 60 frames per second, so a latency of 0.5 seconds takes 30 frames.
constexpr double kFrame = 1.0 / 60.0;

TEST(AdNetwork, AnswersALoadAfterItsLatencyOfFrameTime) {
    struct Case {
        double latency;
        // Latency times 60, but at least 1: even a latency of zero is answered by the next
        // advance, not inside load().
        int frames;  // frames after the load until it is answered
    };
    for (Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.1, 6}, Case{0.0, 1}}) {
        AdNetwork network;
        network.set_latency(c.latency);
        auto ad = network.create_interstitial("unit");
        ad->load(AdRequestBuilder().build());
        // Runs one frame short of the answer. For 0.1 seconds, five advances leave the ad loading
        // and the sixth below loads it; for zero latency the loop does not run at all. Sixty
        // additions of 1/60 need not sum to exactly 1.0, so the expected frame counts also require
        // that rounding does not delay the answer by a frame.
        for (int i = 1; i < c.frames; ++i) network.advance(kFrame);
        EXPECT_TRUE(ad->is_loading()) << c.latency;
        network.advance(kFrame);
        EXPECT_TRUE(ad->is_loaded()) << c.latency;
        EXPECT_EQ(network.counters(AdKind::Interstitial).requests, 1);
        EXPECT_EQ(network.counters(AdKind::Interstitial).loaded, 1);
    }
}

TEST(AdNetwork, FillAndLatencyAreReadWhenTheLoadIsAnswered) {
    AdNetwork network;
    auto ad = network.create_rewarded("unit");
    std::vector<std::string> events;
    ad->on_loaded([&](RewardedAd&, const AdEventArgs&) { events.push_back("loaded"); });
    ad->on_failed_to_load([&](RewardedAd&, const AdErrorEventArgs& e) { events.push_back("failed: " + e.message); });
    ad->load(AdRequestBuilder().build());
    // Both settings change while the load is pending and must still apply to it. With a latency of
    // 2.0 nothing may happen at 1.5, and the further 0.5 brings the answer. A latency fixed at
    // load time would have answered by 1.5, since the other tests get theirs after 1.0 with the
    // default.
    network.set_fill(false);
    network.set_latency(2.0);
    network.advance(1.5);
    EXPECT_TRUE(events.empty());
    network.advance(0.5);
    EXPECT_EQ(events, std::vector<std::string>{"failed: No fill."});
    EXPECT_FALSE(ad->is_loaded());
    // A load that ends without fill does not count as loaded.
    EXPECT_EQ(network.counters(AdKind::Rewarded).loaded, 0);
}

TEST(AdNetwork, AFullScreenAdStaysOnScreenUntilClosedAndIsUsedUpByItsShow) {
    AdNetwork network;
    auto first = network.create_interstitial("a");
    auto second = network.create_interstitial("b");
    first->load({});
    second->load({});
    network.advance(1.0);
    first->show();
    EXPECT_EQ(network.full_screen(), first.get());
    EXPECT_FALSE(first->is_loaded());
    second->show();  // the slot is taken: nothing happens
    EXPECT_EQ(network.full_screen(), first.get());
    // A show refused because the slot is taken does not use up the ad.
    EXPECT_TRUE(second->is_loaded());
    first->show();  // used up: nothing happens
    EXPECT_EQ(network.counters(AdKind::Interstitial).shown, 1);
    EXPECT_TRUE(network.close_full_screen());
    EXPECT_EQ(network.full_screen(), nullptr);
    // The return value tells whether there was an ad to close, so a second close gives false.
    EXPECT_FALSE(network.close_full_screen());
}

TEST(AdNetwork, RewardedVideoRaisesItsEventsInOrder) {
    AdNetwork network;
    auto video = network.create_rewarded("unit");
    std::vector<std::string> events;
    video->on_opening([&](RewardedAd&, const AdEventArgs&) { events.push_back("opening"); });
    video->on_failed_to_show([&](RewardedAd&, const AdErrorEventArgs& e) { events.push_back("failed to show: " + e.message); });
    video->on_user_earned_reward([&](RewardedAd& sender, const Reward& r) {
        // The handler receives the very object the caller holds, not a copy.
        EXPECT_EQ(&sender, video.get());
        events.push_back("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    video->on_closed([&](RewardedAd&, const AdEventArgs&) { events.push_back("closed"); });

    // Showing before any load reports the failure through the event, which makes it the first
    // entry in the expected list.
    video->show();
    video->load({});
    // The video is still loading and not on screen, so there is nothing to finish and no event is
    // raised.
    EXPECT_FALSE(network.finish_rewarded());
    network.advance(1.0);
    video->show();
    // Finishing grants the reward first, then closes the video and frees the slot.
    EXPECT_TRUE(network.finish_rewarded());
    // The earlier show used up the load, so this one fails as the first did; another load would be
    // needed.
    video->show();
    EXPECT_EQ(events, (std::vector<std::string>{"failed to show: Ad is not ready to be shown.", "opening", "reward 10 coins", "closed",
                                                "failed to show: Ad is not ready to be shown."}));
    EXPECT_EQ(network.full_screen(), nullptr);
}

TEST(AdNetwork, ClosingARewardedVideoEarlyGrantsNoReward) {
    AdNetwork network;
    auto video = network.create_rewarded("unit");
    std::vector<std::string> events;
    video->on_user_earned_reward([&](RewardedAd&, const Reward&) { events.push_back("reward"); });
    video->on_closed([&](RewardedAd&, const AdEventArgs&) { events.push_back("closed"); });
    video->load({});
    network.advance(1.0);
    video->show();
    // Closing raises only the closed event, while finish_rewarded() raises the reward before it.
    // This difference is what separates an abandoned video from a watched one.
    EXPECT_TRUE(network.close_full_screen());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST(AdNetwork, TheBannerStripShowsAShownBannerOnceItsLoadHasFilled) {
    AdNetwork network;
    auto banner = network.create_banner("unit", kStandardBannerSize, AdPosition::Bottom);
    banner->load({});
    // Shown before its load is answered: the request to show is remembered, and the advance below
    // puts the banner on screen without a second show().
    banner->show();
    EXPECT_EQ(network.banner_on_screen(), nullptr);
    network.advance(1.0);
    ASSERT_EQ(network.banner_on_screen(), banner.get());
    EXPECT_EQ(network.banner_on_screen()->position(), AdPosition::Bottom);
    EXPECT_EQ(network.banner_on_screen()->size().height, 50);
    banner->hide();
    EXPECT_EQ(network.banner_on_screen(), nullptr);
    const AdCounters& c = network.counters(AdKind::Banner);
    // Comparing the four counters as one vector prints them together on failure. The early show
    // counts once, not again when the load fills.
    EXPECT_EQ((std::vector<int>{c.requests, c.loaded, c.shown, c.hidden}), (std::vector<int>{1, 1, 1, 1}));
}

TEST(AdNetwork, KeepsAnObjectItsCallerDropped) {
    AdNetwork network;
    // The returned shared pointer is gone at the end of this statement, so only the network's own
    // reference can keep the ad alive.
    std::weak_ptr<InterstitialAd> dropped = network.create_interstitial("unit");
    dropped.lock()->load({});
    network.advance(1.0);
    // Fatal, because lock() on an expired pointer gives null and the next line dereferences it.
    ASSERT_FALSE(dropped.expired());
    EXPECT_TRUE(dropped.lock()->is_loaded());
}

}  // namespace
}  // namespace soma
