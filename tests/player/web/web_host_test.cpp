// WebHost: the page's fingers, mouse, wheel and back gesture reach the app as a phone gives
// them, and the accessible mirror reads the screen and presses its buttons. Runs the shipped
// scenes natively, on a phone-sized canvas of 390 x 844 CSS pixels.
#include "player/web/web_host.hpp"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"

namespace soma {
namespace {

// Plays the page's part for a WebHost: it feeds touches in CSS pixels, steps frames by hand, then
// reads the engine's objects, the state JSON or the mirror JSON. The tests move the app's time on
// through frames(), so input is followed by frames before its effect is checked. start() swaps in
// a new host over the same data folder, which plays a reload: a choice that lasts has to come from
// that folder. A test that taps a system button first skips the walkthrough that covers it.
class WebHostTest : public ::testing::Test {
protected:
    WebHostTest() {
        register_all_scripts(registry_);
        // The process id keeps test processes that run side by side out of each other's folder.
        data_ = std::filesystem::temp_directory_path() / ("soma-web-host-" + std::to_string(::getpid()));
        // An earlier process may have had the same id; its leftover preferences would spoil the
        // first run that the tests count on.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        start();
    }
    ~WebHostTest() override {
        // The host goes before its data folder is deleted.
        host_.reset();
        std::filesystem::remove_all(data_);
    }
    // A new page load over the same preferences folder; error lines go to `errors_`.
    void start() {
        // Without this, make_unique would build the new host while the old one still had the same
        // folder, since the assignment destroys the old one last.
        host_.reset();
        EngineConfig config;
        std::filesystem::path root = SOMA_SOURCE_DIR;
        config.scenes_dir = root / "scenes";
        config.assets_dir = root / "assets";
        config.content_dir = root / "content";
        config.data_dir = data_;
        // errors_ belongs to the fixture and is not emptied by start(), so a test that counts
        // lines clears it first.
        host_ = std::make_unique<WebHost>(registry_, config, [this](const std::string& line) { errors_.push_back(line); });
        host_->resize(390, 844, 3);
    }

    // The centre of the object at `path` in CSS pixels.
    glm::vec2 centre(const std::string& path) {
        auto object = host_->engine().find_object(path);
        EXPECT_TRUE(object && object->ui) << path;
        Rect r = host_->view().to_window(object->ui->rect);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) host_->frame(1.0 / 60.0);
    }
    // A finger down and up on `path`, then half a second for its delayed load.
    void tap(const std::string& path) {
        host_->touches({centre(path)});
        // One frame with the finger down, so that the press and the release fall on different
        // frames.
        frames(1);
        host_->touches({});
        frames(30);
    }
    nlohmann::json state() { return nlohmann::json::parse(host_->state_json()); }
    // A path that finds no object reads as not visible, so a check for false also passes on a
    // mistyped path.
    bool visible(const std::string& path) {
        auto object = host_->engine().find_object(path);
        return object && object->active_in_hierarchy();
    }

    // The host is built over the registry and its callback writes to errors_, so both have to
    // outlive it.
    ScriptRegistry registry_;
    std::filesystem::path data_;
    std::vector<std::string> errors_;
    std::unique_ptr<WebHost> host_;
};

TEST_F(WebHostTest, AFingerTapOpensASystemAndItsModel) {
    tap("Canvas/Walkthrough/step1_pannl/Skip");  // the first-run walkthrough covers the systems
    tap("Canvas/Systems/Heart");
    EXPECT_EQ(host_->engine().loaded_scene_index(), 3);
    tap("Canvas/MainMenu_Pannel/Three_D_Body_Button");
    EXPECT_TRUE(visible("Canvas/Three_D_Body/Model"));
    EXPECT_TRUE(state().contains("model"));
}

TEST_F(WebHostTest, OneFingerTurnsTheModelAndTwoFingersZoom) {
    tap("Canvas/Walkthrough/step1_pannl/Skip");
    tap("Canvas/Systems/Heart");
    tap("Canvas/MainMenu_Pannel/Three_D_Body_Button");
    nlohmann::json before = state();

    glm::vec2 at{195, 420};
    host_->touches({at});
    frames(1);
    // Ten steps of 8 pixels take the finger from x = 195 to x = 275.
    for (int i = 1; i <= 10; ++i) {
        host_->touches({at + glm::vec2(8.0f * i, 0)});
        frames(1);
    }
    host_->touches({});
    frames(1);
    nlohmann::json turned = state();
    EXPECT_NE(turned["model"]["forward"], before["model"]["forward"]) << "a one-finger drag turns the model";
    EXPECT_EQ(turned["camera"]["fov"], before["camera"]["fov"]) << "and does not zoom";

    // The fingers start 80 pixels apart (155 and 235) and end 200 apart (95 and 295). Their
    // midpoint stays at 195, so the gesture has no sideways drag in it. Step 0 puts them down
    // before they spread.
    for (int i = 0; i <= 10; ++i) {
        host_->touches({{195 - 40 - 6.0f * i, 420}, {195 + 40 + 6.0f * i, 420}});
        frames(1);
    }
    host_->touches({});
    frames(2);
    nlohmann::json zoomed = state();
    EXPECT_LT(zoomed["camera"]["fov"].get<float>(), before["camera"]["fov"].get<float>()) << "fingers apart zoom in";
    // Compared with the state after the drag, not the first one, because the drag has already
    // turned the model.
    EXPECT_EQ(zoomed["model"]["forward"], turned["model"]["forward"]) << "a pinch does not turn the model";
}

TEST_F(WebHostTest, AQuickSwipeTurnsADetailScreensDescription) {
    tap("Canvas/Walkthrough/step1_pannl/Skip");
    tap("Canvas/Systems/Heart");
    tap("Canvas/MainMenu_Pannel/HeartDetail_Button");
    auto shown = [&](const char* panel) { return visible(std::string("Canvas/Heart_Pannel/") + panel); };
    ASSERT_TRUE(shown("OneTEXT"));
    // A finger over the description's text (no button there), 40 CSS pixels a frame sideways.
    auto swipe = [&](float direction) {
        // OneTEXT's text gives the starting point for every swipe, whichever description is
        // showing by then.
        glm::vec2 at = centre("Canvas/Heart_Pannel/OneTEXT/Text");
        // Seven frames carry the finger 240 pixels sideways and 12 down, a slight slant that must
        // still count as a sideways swipe.
        for (int i = 0; i <= 6; ++i) {
            host_->touches({at + glm::vec2(direction * 40.0f * static_cast<float>(i), 2.0f * static_cast<float>(i))});
            frames(1);
        }
        host_->touches({});
        frames(2);
    };
    swipe(-1);
    EXPECT_TRUE(shown("TwoTEXT")) << "to the left reads on";
    swipe(-1);
    EXPECT_TRUE(shown("ThreeTEXT"));
    swipe(+1);
    EXPECT_TRUE(shown("TwoTEXT")) << "to the right reads back";
    // The panels shown run One, Two, Three, Two, Two: OneTEXT is there when the screen opens, but
    // reading back stops at TwoTEXT.
    swipe(+1);
    EXPECT_TRUE(shown("TwoTEXT")) << "the first button's description is the start: no wrap";
}

TEST_F(WebHostTest, HomesSearchSheetTakesTheTouchesOnTheLauncherGrid) {
    tap("Canvas/Walkthrough/step1_pannl/Skip");
    tap("Canvas/SearchButton");
    ASSERT_TRUE(visible("Canvas/Search"));
    // The grid's heart cell (50, 180, 120, 120 on the canvas) lies under the sheet.
    Rect cell = host_->view().to_window({50, 180, 120, 120});
    // Touches a bare point, since the aim is a place on the grid and not the object on top. The
    // cell's centre is (110, 240) on the canvas, turned into CSS pixels by to_window.
    host_->touches({{cell.x + cell.width / 2, cell.y + cell.height / 2}});
    frames(1);
    host_->touches({});
    // A system loads after a delay, so without these frames the check for scene 0 could pass
    // before a wrong load had arrived.
    frames(30);
    EXPECT_EQ(host_->engine().loaded_scene_index(), 0);
    EXPECT_TRUE(visible("Canvas/Search"));
}

TEST_F(WebHostTest, TheBackGestureOnHomeAsksBeforeLeaving) {
    EXPECT_FALSE(visible("Canvas/ExitPannel"));
    // The first-run walkthrough has not been skipped here, and back still brings up the exit
    // panel.
    host_->back();
    frames(1);
    EXPECT_TRUE(visible("Canvas/ExitPannel"));
    frames(2);
    EXPECT_TRUE(visible("Canvas/ExitPannel")) << "one back is one press, not a key stuck down";
}

TEST_F(WebHostTest, TheMirrorReadsTheScreenAndItsButtonsPressTheSameHandlers) {
    tap("Canvas/Walkthrough/step1_pannl/Skip");  // the first-run walkthrough covers the systems
    // Gives the mirror only when it differs from the last one handed out, so the second call below
    // comes back empty.
    auto first = host_->mirror_if_changed();
    ASSERT_TRUE(first);
    nlohmann::json screen = nlohmann::json::parse(*first);
    EXPECT_FALSE(screen["title"].get<std::string>().empty());
    auto buttons = screen["buttons"].get<std::vector<std::string>>();
    auto heart = std::find(buttons.begin(), buttons.end(), "Heart");
    ASSERT_NE(heart, buttons.end());
    EXPECT_FALSE(host_->mirror_if_changed()) << "nothing new to announce";

    // press_mirror takes a position in the mirror's button list, so the index has to come from the
    // latest mirror.
    host_->press_mirror(static_cast<int>(heart - buttons.begin()));
    frames(30);
    EXPECT_EQ(host_->engine().loaded_scene_index(), 3);
    EXPECT_TRUE(host_->mirror_if_changed());
}

// The mirror offers what a finger could reach: a card or sheet over the launcher grid hides the
// grid's buttons from it as well, so no mirrored button clicks through the cover.
TEST_F(WebHostTest, TheMirrorLeavesOutTheButtonsACoveringCardBlocks) {
    // Holds the latest mirror, because mirror_if_changed() gives nothing when the screen has not
    // changed and the checks still need its content.
    std::string last;
    auto mirror = [&] {
        if (auto changed = host_->mirror_if_changed()) last = *changed;
        return nlohmann::json::parse(last);
    };
    // Gives the first button with the caption, in the numbering press_mirror takes, or -1 when
    // there is none.
    auto find = [](const nlohmann::json& screen, const std::string& caption) {
        auto buttons = screen["buttons"].get<std::vector<std::string>>();
        auto at = std::find(buttons.begin(), buttons.end(), caption);
        return at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
    };
    // The launcher grid's cell reads as the system button does: both count.
    auto count = [](const nlohmann::json& screen, const std::string& caption) {
        auto buttons = screen["buttons"].get<std::vector<std::string>>();
        return std::count(buttons.begin(), buttons.end(), caption);
    };
    // The mirror tells of a cover in its texts, and this looks for the wording it uses.
    auto says_covered = [](const nlohmann::json& screen) {
        for (const auto& text : screen["texts"])
            if (text.get<std::string>().find("under a card") != std::string::npos) return true;
        return false;
    };
    nlohmann::json walkthrough = mirror();
    EXPECT_EQ(count(walkthrough, "Heart"), 1) << "the first-run walkthrough covers the systems, not the launcher grid";
    EXPECT_GE(find(walkthrough, "Skip"), 0);
    EXPECT_TRUE(says_covered(walkthrough));

    tap("Canvas/Walkthrough/step1_pannl/Skip");
    nlohmann::json home = mirror();
    EXPECT_EQ(count(home, "Heart"), 2) << "the system button and the launcher grid's cell";
    EXPECT_FALSE(says_covered(home));

    // Each round closes its sheet again, so the next opener is tapped on an uncovered home.
    for (const char* opener : {"Canvas/SearchButton", "Canvas/PractiseButton"}) {
        SCOPED_TRACE(opener);
        tap(opener);
        nlohmann::json covered = mirror();
        EXPECT_EQ(count(covered, "Heart"), 0) << "the sheet lies over the launcher grid and the systems";
        EXPECT_TRUE(says_covered(covered));
        // Every button offered under the sheet leaves home in place: none clicks through to the grid.
        int close = find(covered, "Close");
        ASSERT_GE(close, 0);
        host_->press_mirror(close);
        frames(30);
        EXPECT_EQ(host_->engine().loaded_scene_index(), 0);
        EXPECT_EQ(count(mirror(), "Heart"), 2) << "closed, the grid is offered again";
    }
}

TEST_F(WebHostTest, StateNamesTheButtonsWhereThePageDrawsThem) {
    nlohmann::json buttons = state()["buttons"];
    // Looked up by path, because the launcher grid's cell can carry the same caption.
    auto heart = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b["path"] == "Canvas/Systems/Heart"; });
    ASSERT_NE(heart, buttons.end());
    glm::vec2 c = centre("Canvas/Systems/Heart");
    // The state gives the left edge and the width, so half the width is added to reach the centre.
    EXPECT_NEAR((*heart)["x"].get<float>() + (*heart)["width"].get<float>() / 2, c.x, 0.01);
    EXPECT_LT((*heart)["x"].get<float>() + (*heart)["width"].get<float>(), 390.0f) << "inside the phone's width";
}

TEST_F(WebHostTest, TheMuteChoiceAndTheFinishedWalkthroughLastPastAReload) {
    tap("Canvas/Walkthrough/step1_pannl/Next");
    // This step is spelt pannel where its neighbours are spelt pannl; the paths have to match the
    // objects' names in the scene.
    tap("Canvas/Walkthrough/step2_pannel/Next");
    tap("Canvas/Walkthrough/step3_pannl/Next");
    tap("Canvas/SoundOnButton");
    ASSERT_EQ(host_->engine().audio().master_volume(), 0.0f);
    start();
    EXPECT_EQ(host_->engine().audio().master_volume(), 0.0f) << "still muted";
    EXPECT_TRUE(visible("Canvas/SoundOffButton")) << "and home shows it";
    EXPECT_FALSE(visible("Canvas/Walkthrough/step1_pannl")) << "the finished walkthrough does not come back";
    tap("Canvas/SoundOffButton");
    // The second reload checks the way back: had only the mute been stored, the volume would come
    // up as 0 here.
    start();
    EXPECT_EQ(host_->engine().audio().master_volume(), 1.0f) << "sound back on after the next load";
}

TEST_F(WebHostTest, ADamagedStoreIsReportedOnceAndTheAppStartsEmpty) {
    // The temporary stream is closed at the end of this statement, so the cut-off file is fully on
    // disk before start() reads it.
    std::ofstream(data_ / "prefs.json") << "{\"soma-preferences\": 1, \"ints\": {\"FirstRun\": ";  // cut short
    errors_.clear();
    start();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("prefs.json"), std::string::npos) << errors_[0];
    EXPECT_TRUE(visible("Canvas/Walkthrough/step1_pannl")) << "a first run again";
    // Full volume is what the app has with nothing stored, so no part of the damaged file was
    // taken over as a mute.
    EXPECT_EQ(host_->engine().audio().master_volume(), 1.0f);
}

}  // namespace
}  // namespace soma
