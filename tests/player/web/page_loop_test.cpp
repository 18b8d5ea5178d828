// PageLoop: the page sleeps on an unchanging screen, wakes for a tap and draws it, and keeps
// the engine's clock on real time through its sleeps, on a 60 Hz display and a 120 Hz one.
// A small browser stands in for the page: animation frames at the display's rate while the
// loop is awake, one timer while it sleeps.
#include "player/web/page_loop.hpp"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "platform/visible_state.hpp"
#include "player/web/web_host.hpp"

namespace soma {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Animation frames while awake, a timer while asleep, as a browser gives them.
class FakeBrowser {
public:
    FakeBrowser(PageLoop& loop, double display_hz) : loop_(loop), display_hz_(display_hz) {}

    // Runs the page until real time `until` (seconds).
    void run_until(double until) {
        constexpr double kNever = std::numeric_limits<double>::infinity();
        for (;;) {
            double next_vsync = animating_ ? vsync_after(now_) : kNever;
            double next_timer = timer_at_.value_or(kNever);
            double at = std::min(next_vsync, next_timer);
            if (at > until) break;
            now_ = at;
            if (at == next_vsync) {
                ++animation_frames_;
                loop_.animation_frame(now_);
                if (loop_.asleep()) sleep();
            } else {
                timer_at_.reset();
                ++timers_;
                if (loop_.timer(now_)) animating_ = true;
                else sleep();
            }
        }
        now_ = until;
    }
    // Input at the present moment: the loop first, then `give` hands it to the host.
    template <class Give>
    void input(Give give) {
        if (loop_.input(now_)) {
            animating_ = true;
            timer_at_.reset();
        }
        give();
    }

    double now() const { return now_; }
    long animation_frames() const { return animation_frames_; }
    long timers() const { return timers_; }

private:
    double vsync_after(double t) const { return (std::floor(t * display_hz_ + 1e-6) + 1) / display_hz_; }
    void sleep() {
        animating_ = false;
        auto wait = loop_.sleep_for(now_);
        ASSERT_TRUE(wait.has_value());
        timer_at_ = now_ + *wait;
    }

    PageLoop& loop_;
    double display_hz_;
    double now_ = 0;
    bool animating_ = true;
    std::optional<double> timer_at_;
    long animation_frames_ = 0, timers_ = 0;
};

class PageLoopTest : public ::testing::TestWithParam<double> {
protected:
    PageLoopTest() {
        register_all_scripts(registry_);
        data_ = std::filesystem::temp_directory_path() / ("soma-page-loop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        EngineConfig config;
        std::filesystem::path root = SOMA_SOURCE_DIR;
        config.scenes_dir = root / "scenes";
        config.assets_dir = root / "assets";
        config.content_dir = root / "content";
        config.data_dir = data_;
        host_ = std::make_unique<WebHost>(registry_, config);
        host_->resize(390, 844, 3);
        loop_ = std::make_unique<PageLoop>(*host_, kFrame);
        browser_ = std::make_unique<FakeBrowser>(*loop_, GetParam());
    }
    ~PageLoopTest() override {
        browser_.reset();
        loop_.reset();
        host_.reset();
        std::filesystem::remove_all(data_);
    }
    // Engine time (the host's constructor ran one frame before the page's time began).
    double engine_time() const { return host_->engine().clock().time() - kFrame; }
    // A finger down and up on the button at `path`.
    void tap(const std::string& path) {
        auto object = host_->engine().find_object(path);
        ASSERT_TRUE(object && object->ui) << path;
        Rect r = host_->view().to_window(object->ui->rect);
        glm::vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        browser_->input([&] { host_->touches({at}); });
        browser_->run_until(browser_->now() + 2 * kFrame);
        browser_->input([&] { host_->touches({}); });
    }

    ScriptRegistry registry_;
    std::filesystem::path data_;
    std::unique_ptr<WebHost> host_;
    std::unique_ptr<PageLoop> loop_;
    std::unique_ptr<FakeBrowser> browser_;
};

TEST_P(PageLoopTest, AnUnchangingScreenSleepsAndTheClockKeepsRealTime) {
    browser_->run_until(2.0);
    ASSERT_GE(loop_->frames_drawn(), 1);
    long drawn = loop_->frames_drawn(), animation_frames = browser_->animation_frames();
    browser_->run_until(7.0);
    EXPECT_EQ(loop_->frames_drawn(), drawn) << "nothing changed, nothing drawn";
    EXPECT_EQ(browser_->animation_frames(), animation_frames) << "no animation frames while asleep";
    EXPECT_LE(browser_->timers(), 7) << "the sleeping page checks in about once a second";
    EXPECT_GE(engine_time(), 7.0 - PageLoop::kLongestSleep - kFrame) << "asleep, the engine is behind by a sleep at most";
    browser_->input([] {});
    EXPECT_NEAR(engine_time(), 7.0, 1.5 * kFrame) << "input runs the frames slept through first";
}

TEST_P(PageLoopTest, ATapWakesThePageWhichDrawsTheChangeAndSleepsAgain) {
    browser_->run_until(2.0);
    ASSERT_TRUE(loop_->asleep());
    std::uint64_t before = visible_state(host_->engine());
    long drawn = loop_->frames_drawn();
    tap("Canvas/Walkthrough/step1_pannl/Next");
    browser_->run_until(3.0);
    EXPECT_NE(visible_state(host_->engine()), before) << "the walkthrough's next step shows";
    EXPECT_GT(loop_->frames_drawn(), drawn);
    EXPECT_TRUE(loop_->asleep()) << "asleep again once the screen stands still";
}

TEST_P(PageLoopTest, ADelayedLoadArrivesOnTimeWhileThePageSleeps) {
    // A system's button loads its scene after a delay (a CallLater): the loop wakes for it.
    for (const char* step : {"step1_pannl", "step2_pannel", "step3_pannl"}) {
        tap(std::string("Canvas/Walkthrough/") + step + "/Next");
        browser_->run_until(browser_->now() + 1.0);
    }
    tap("Canvas/Systems/Heart");
    double tapped = browser_->now();
    double loaded_at = -1;
    while (browser_->now() < tapped + 3.0 && loaded_at < 0) {
        browser_->run_until(browser_->now() + 0.25 * kFrame);
        if (host_->engine().loaded_scene_index() == 3) loaded_at = browser_->now();
    }
    ASSERT_GE(loaded_at, 0) << "the heart scene loads";
    // The same taps on an engine stepped every frame load it at the same engine time.
    EXPECT_NEAR(engine_time(), loaded_at, 1.5 * kFrame) << "the clock kept real time across the sleeps";
    EXPECT_LT(loaded_at - tapped, 2.0);
}

TEST_P(PageLoopTest, AHiddenPageRunsNothingAndDrawsOnceShown) {
    browser_->run_until(1.0);
    loop_->hide();
    EXPECT_FALSE(loop_->sleep_for(1.0).has_value()) << "no timer while hidden";
    double engine_then = engine_time();
    EXPECT_FALSE(loop_->timer(5.0));
    EXPECT_EQ(engine_time(), engine_then);
    long drawn = loop_->frames_drawn();
    ASSERT_TRUE(loop_->show(60.0));
    EXPECT_TRUE(loop_->animation_frame(60.0)) << "the page draws again when shown";
    EXPECT_EQ(loop_->frames_drawn(), drawn + 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, PageLoopTest, ::testing::Values(60.0, 120.0),
                         [](const ::testing::TestParamInfo<double>& info) { return std::to_string(static_cast<int>(info.param)) + "Hz"; });

}  // namespace
}  // namespace soma
