// The launcher grid: its ten buttons at their exact rectangles and in drawing order, the scene
// each one loads, the marker line ten times a pass, and the test of `icon` alone.
#include "shell/new_behaviour_script.hpp"

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::TestEngine;

// Eleven images are assigned but ten buttons are drawn: icon8 has no button. From the ninth button
// on, a position in the draw list therefore no longer matches the number in the field name.
const char* kGrid = R"({"objects": [{"name": "Launcher", "scripts": [{"class": "NewBehaviourScript", "fields": {
  "icon": "images/grid/body.png", "icon1": "images/grid/muscles.png", "icon2": "images/grid/digestive.png",
  "icon3": "images/grid/heart.png", "icon4": "images/grid/circulation.png", "icon5": "images/grid/lungs.png",
  "icon6": "images/grid/skeleton.png", "icon7": "images/grid/kidneys.png", "icon8": "images/grid/body.png",
  "icon9": "images/grid/nervous.png", "icon10": "images/grid/quit.png"}}]}]})";

// Every test starts with the grid loaded as scene 0 and an empty log, so the marker and error
// counts cover only the frames the test runs itself.
class LauncherGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The buttons load scenes by index, so each possible target needs a scene file, even an
        // empty one.
        for (int index = 1; index <= 10; ++index) t.write_scene(index, R"({"objects": []})");
        t.load(0, kGrid);
        grid = t.script<NewBehaviourScript>("Launcher", "NewBehaviourScript");
        ASSERT_TRUE(grid);
        // Loading already runs a frame, and its lines would otherwise be added to the counts.
        t.log().clear();
    }
    int markers() { return t.log().count(LogLevel::Info, NewBehaviourScript::kMarkerLine); }
    int errors() { return t.log().count(LogLevel::Error, NewBehaviourScript::kNoIconLine); }

    TestEngine t;
    std::shared_ptr<NewBehaviourScript> grid;
};

TEST_F(LauncherGridTest, DrawsTenButtonsAtTheirRectanglesWithTheirImagesInOrder) {
    t.frames();
    struct Expected {
        // The pointer to member lets each row name the script field whose image belongs at that
        // place; it is applied to the live script in the comparison below.
        Ref<ImageAsset> NewBehaviourScript::*image;
        Rect rect;
    } expected[] = {
        {&NewBehaviourScript::icon, {50, 50, 120, 120}},    {&NewBehaviourScript::icon1, {180, 50, 120, 120}},
        {&NewBehaviourScript::icon2, {310, 50, 120, 120}},  {&NewBehaviourScript::icon3, {50, 180, 120, 120}},
        {&NewBehaviourScript::icon4, {180, 180, 120, 120}}, {&NewBehaviourScript::icon5, {310, 180, 120, 120}},
        {&NewBehaviourScript::icon6, {50, 310, 120, 120}},  {&NewBehaviourScript::icon7, {180, 310, 120, 120}},
        {&NewBehaviourScript::icon9, {310, 310, 120, 120}}, {&NewBehaviourScript::icon10, {150, 450, 200, 80}},
    };
    const auto& drawn = t.engine().gui().draw_list();
    ASSERT_EQ(drawn.size(), 10u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i + 1));
        EXPECT_EQ(drawn[i].rect.x, expected[i].rect.x);
        EXPECT_EQ(drawn[i].rect.y, expected[i].rect.y);
        EXPECT_EQ(drawn[i].rect.width, expected[i].rect.width);
        EXPECT_EQ(drawn[i].rect.height, expected[i].rect.height);
        ASSERT_NE(drawn[i].image, nullptr);
        // This compares addresses, so the button must draw the very asset the field refers to.
        EXPECT_EQ(drawn[i].image.get(), ((*grid).*expected[i].image).try_get());
        EXPECT_EQ(drawn[i].text, "");
    }
}

TEST_F(LauncherGridTest, APassWithNoPressWritesTheMarkerTenTimesAndLoadsNothing) {
    t.frames(3);
    // Without input a frame makes one pass over the grid, so three frames of ten markers give 30.
    EXPECT_EQ(markers(), 30);
    EXPECT_FALSE(t.engine().load_pending());
    EXPECT_EQ(t.engine().loaded_scene_index(), 0);
    EXPECT_FALSE(t.engine().quit_requested());
}

// A point to click and the index of the scene that must be loaded afterwards.
struct Press {
    float x, y;
    int scene;  // -1: nothing loads
};

class GridPressTest : public LauncherGridTest, public ::testing::WithParamInterface<Press> {};

TEST_P(GridPressTest, LoadsItsSceneAndThePassGoesOn) {
    const Press& press = GetParam();
    t.engine().input().gui_click(press.x, press.y);
    t.frames();
    // The click adds a pass to the frame, and a press does not cut its pass short: 10 + 10 = 20
    // markers. Stopping at the pressed button would give fewer.
    EXPECT_EQ(markers(), 20) << "the click pass and the repaint pass each write ten markers";
    EXPECT_EQ(t.engine().loaded_scene_index(), 0) << "the load lands in the next frame";
    // The requested load is carried out in this second frame; for a point outside the buttons the
    // engine must still be in scene 0.
    t.frames();
    EXPECT_EQ(t.engine().loaded_scene_index(), press.scene < 0 ? 0 : press.scene);
    EXPECT_FALSE(t.engine().quit_requested());
    EXPECT_EQ(t.log().error_count(), 0);
}

// The points test edges as well as centres. A button at 50 with size 120 covers 50 up to but not
// including 170, so 50 and 169 hit and 175 falls in the gap before 180. At (149, 490) the click is
// one unit left of the wide button. The scene numbers do not follow drawing order: the second
// button loads scene 7.
INSTANTIATE_TEST_SUITE_P(Buttons, GridPressTest,
                         ::testing::Values(Press{50, 50, 1}, Press{169, 169, 1}, Press{180, 50, 7}, Press{429, 169, 2},
                                           Press{100, 200, 3}, Press{240, 240, 8}, Press{400, 299, 4}, Press{50, 310, 6},
                                           Press{250, 429, 9}, Press{310, 310, 5}, Press{175, 100, -1}, Press{100, 440, -1},
                                           Press{440, 100, -1}, Press{10, 10, -1}, Press{149, 490, -1}));

TEST_F(LauncherGridTest, TheWideButtonBelowTheGridEndsTheApplication) {
    // This is the top left corner of the wide button, which therefore belongs to it. The 20
    // markers show that both passes still finish after the quit request.
    t.engine().input().gui_click(150, 450);
    t.frames();
    EXPECT_TRUE(t.engine().quit_requested());
    EXPECT_EQ(markers(), 20);
}

TEST_F(LauncherGridTest, AnEmptyImageOtherThanIconDrawsItsButtonWithoutOneAndItStillWorks) {
    grid->icon3 = {};
    grid->icon10 = {};
    t.frames();
    ASSERT_EQ(t.engine().gui().draw_list().size(), 10u);
    // Positions 3 and 9 are the buttons of icon3 and icon10, the two images just emptied.
    EXPECT_EQ(t.engine().gui().draw_list()[3].image, nullptr);
    EXPECT_EQ(t.engine().gui().draw_list()[9].image, nullptr);
    // The point lies in the button at (50, 180), which now has no image; it must still load scene
    // 3.
    t.engine().input().gui_click(60, 190);
    t.frames(2);
    EXPECT_EQ(t.engine().loaded_scene_index(), 3);
    EXPECT_EQ(errors(), 0);
}

TEST_F(LauncherGridTest, WithIconUnassignedOrGoneEachPassWritesTheErrorOnceAndDrawsNothing) {
    auto gone = std::make_shared<ImageAsset>();
    struct Case {
        const char* name;
        Ref<ImageAsset> icon;
    } cases[] = {{"unassigned", {}}, {"destroyed", Ref<ImageAsset>(gone)}};
    // The case table took its reference while the asset was alive. Dropping the last owner here
    // turns it into a reference to a destroyed image.
    gone.reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->icon = c.icon;
        t.log().clear();
        t.frames(2);
        // One error per pass and one pass per frame: two frames give two. No markers are written,
        // so the test of icon comes before the first button.
        EXPECT_EQ(errors(), 2);
        EXPECT_EQ(markers(), 0);
        EXPECT_TRUE(t.engine().gui().draw_list().empty());
        t.engine().input().gui_click(200, 480);  // where the quit button would be
        t.frames();
        // The log was not cleared after the first two frames, so the click frame's two passes
        // bring the count from 2 to 4.
        EXPECT_EQ(errors(), 4) << "a click pass and a repaint pass";
        EXPECT_FALSE(t.engine().quit_requested());
        EXPECT_EQ(t.log().error_count(), 4) << "no other line, no null-reference report";
    }
}

}  // namespace
}  // namespace soma
