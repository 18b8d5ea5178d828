// The immediate-mode GUI: a click is reported once, to the first button drawn under it, in the
// pass that handles it; the engine runs one pass per click and a repaint pass per frame, and the
// repaint pass's buttons are what frontends draw.
#include "platform/immediate_gui.hpp"

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"

namespace soma {
namespace {

TEST(ImmediateGuiTest, TheFirstButtonDrawnUnderAClickTakesItOnce) {
    ImmediateGui gui;
    auto image = std::make_shared<ImageAsset>();
    // A point opens a click pass; nullopt, as in the next test, opens a repaint pass.
    gui.begin_pass(glm::vec2(60, 60));
    EXPECT_FALSE(gui.button({200, 0, 50, 50}, "elsewhere"));
    // The click at 60, 60 lies within 50 to 150 on both axes, while the button before it starts at
    // x = 200 and is passed over without using the click up.
    EXPECT_TRUE(gui.button({50, 50, 100, 100}, "under"));
    EXPECT_FALSE(gui.button({0, 0, 200, 200}, image)) << "an overlapping button drawn later gets nothing";
    // The same rectangle as the button that was pressed, so the press belongs to one call and not
    // to a place on screen.
    EXPECT_FALSE(gui.button({50, 50, 100, 100}, "same rect", image));
    gui.end_pass();
    EXPECT_TRUE(gui.draw_list().empty()) << "a click pass is not what frontends draw";
}

TEST(ImmediateGuiTest, TheRepaintPassReportsNoPressAndIsTheDrawList) {
    ImmediateGui gui;
    auto image = std::make_shared<ImageAsset>();
    gui.begin_pass(std::nullopt);
    EXPECT_FALSE(gui.button({0, 0, 100, 100}, "text"));
    EXPECT_FALSE(gui.button({0, 0, 100, 100}, image));
    EXPECT_FALSE(gui.button({0, 100, 100, 100}, "both", image));
    gui.end_pass();
    ASSERT_EQ(gui.draw_list().size(), 3u);
    EXPECT_EQ(gui.draw_list()[0].text, "text");
    EXPECT_EQ(gui.draw_list()[0].image, nullptr);
    // A button drawn with only an image carries an empty text, just as one with only a text
    // carries a null image.
    EXPECT_EQ(gui.draw_list()[1].text, "");
    EXPECT_EQ(gui.draw_list()[1].image, image);
    EXPECT_EQ(gui.draw_list()[2].text, "both");
    EXPECT_EQ(gui.draw_list()[2].rect.y, 100);
}

TEST(ImmediateGuiTest, RectanglesIncludeTheirTopLeftEdgeAndExcludeTheirFarEdge) {
    struct Case {
        float x, y;
        bool pressed;
    } cases[] = {{50, 50, true}, {169.9f, 169.9f, true}, {170, 100, false}, {100, 170, false}, {49.9f, 100, false}};
    for (const auto& c : cases) {
        ImmediateGui gui;
        gui.begin_pass(glm::vec2(c.x, c.y));
        EXPECT_EQ(gui.button({50, 50, 120, 120}, "b"), c.pressed) << c.x << ", " << c.y;
        gui.end_pass();
    }
}

TEST(ImmediateGuiTest, TheEngineRunsOnePassPerClickThenARepaintPass) {
    testing::TestEngine t;
    t.load(0, R"({"objects": []})");
    // Loading has already run passes, so only the difference from here on is compared.
    long before = t.engine().gui().pass_count();
    t.frames();
    EXPECT_EQ(t.engine().gui().pass_count() - before, 1);
    t.engine().input().gui_click(1, 1);
    t.engine().input().gui_click(2, 2);
    t.frames();
    // One pass from the first frame, then two clicks and a repaint in the second: 1 + 2 + 1 = 4.
    EXPECT_EQ(t.engine().gui().pass_count() - before, 4);
    t.frames();
    EXPECT_EQ(t.engine().gui().pass_count() - before, 5) << "a click is handled in one frame only";
}

}  // namespace
}  // namespace soma
