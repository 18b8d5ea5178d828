// The ads in the window: where the banner strip goes, and what clicks and the back key do
// while a full-screen ad is on screen.
#include "player/window/window_ads_view.hpp"

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"

#include "platform/banner_view.hpp"
#include "platform/interstitial_ad.hpp"
#include "platform/ad_request.hpp"
#include "platform/rewarded_ad.hpp"

namespace soma {
namespace {

// Starts from an empty scene, creates ads through the engine's ads service and checks what the
// window makes of them. A full-screen ad is loaded and answered before it is shown, while a banner
// is shown first and appears once its load is answered. From then on ads_view tells what is on
// screen, and ad_takes_click and ad_takes_back report whether an ad took the input, closing a
// full-screen one as they do so.
class WindowAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.load(0, R"({"objects": []})");
        // With no latency, the two frames that answer() runs are enough for a load to finish.
        t.engine().ads().set_latency(0.0);
    }
    // Runs frames until the network has answered every load.
    void answer() { t.frames(2); }
    testing::TestEngine t;
};

TEST_F(WindowAdsTest, NoAdsNoView) {
    AdsView view = ads_view(t.engine());
    EXPECT_FALSE(view.banner);
    EXPECT_FALSE(view.full_screen);
    EXPECT_FALSE(ad_takes_click(t.engine(), {540, 1900}));
    EXPECT_FALSE(ad_takes_back(t.engine()));
}

TEST_F(WindowAdsTest, TheBannerStripSpansTheCanvasAtItsSideAndSwallowsItsClicks) {
    struct Case {
        AdPosition position;
        float strip_top;
        glm::vec2 inside, outside;
    };
    // The second case swaps the first one's points: y grows downwards, so 1900 is near the foot of
    // the canvas and 100 near its head.
    const Case cases[] = {
        {AdPosition::Bottom, kCanvasHeight - 50 * kCanvasPerDp, {540, 1900}, {540, 100}},
        {AdPosition::Top, 0.0f, {540, 100}, {540, 1900}},
    };
    for (const auto& c : cases) {
        auto banner = t.engine().ads().create_banner("unit", kStandardBannerSize, c.position);
        banner->load(AdRequest{});
        banner->show();
        answer();
        AdsView view = ads_view(t.engine());
        ASSERT_TRUE(view.banner);
        EXPECT_FLOAT_EQ(view.banner_strip.y, c.strip_top);
        EXPECT_FLOAT_EQ(view.banner_strip.width, kCanvasWidth);
        EXPECT_FLOAT_EQ(view.banner_ad.width, 320 * kCanvasPerDp);
        EXPECT_FLOAT_EQ(view.banner_ad.x + view.banner_ad.width * 0.5f, kCanvasWidth * 0.5f);  // centred
        EXPECT_TRUE(ad_takes_click(t.engine(), c.inside));
        EXPECT_FALSE(ad_takes_click(t.engine(), c.outside));
        // Clears the bottom strip before the top case, whose outside point is the very one this
        // strip covers.
        banner->hide();
    }
}

TEST_F(WindowAdsTest, AClickClosesAnInterstitialAndTheBackKeyDoesToo) {
    for (bool by_back_key : {false, true}) {
        auto ad = t.engine().ads().create_interstitial("unit");
        ad->load(AdRequest{});
        answer();
        ad->show();
        ASSERT_TRUE(ads_view(t.engine()).full_screen);
        EXPECT_FALSE(ads_view(t.engine()).rewarded);
        // Only the chosen call runs, so each pass proves that one way of closing works by itself.
        EXPECT_TRUE(by_back_key ? ad_takes_back(t.engine()) : ad_takes_click(t.engine(), {540, 960}));
        EXPECT_FALSE(ads_view(t.engine()).full_screen);
    }
}

TEST_F(WindowAdsTest, ARewardedVideoPaysOnAClickAndNotOnItsCloseBox) {
    struct Case {
        const char* how;
        bool close_box;
        int rewards;
    };
    const Case cases[] = {{"watched", false, 1}, {"closed", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        int rewards = 0;
        auto ad = t.engine().ads().create_rewarded("unit");
        ad->on_user_earned_reward([&](RewardedAd&, const Reward&) { ++rewards; });
        ad->load(AdRequest{});
        answer();
        ad->show();
        AdsView view = ads_view(t.engine());
        ASSERT_TRUE(view.full_screen);
        EXPECT_TRUE(view.rewarded);
        // Ten units in from its corner hits the close box wherever the view puts it; the other
        // case clicks mid-canvas.
        glm::vec2 point = c.close_box ? glm::vec2(view.close_box.x + 10, view.close_box.y + 10) : glm::vec2(540, 960);
        EXPECT_TRUE(ad_takes_click(t.engine(), point));
        EXPECT_FALSE(ads_view(t.engine()).full_screen);
        // Both clicks are taken and both close the ad, so only the reward count tells watching
        // from closing.
        EXPECT_EQ(rewards, c.rewards);
    }
}

}  // namespace
}  // namespace soma
