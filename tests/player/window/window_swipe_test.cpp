// Swipes: which strokes are swipes, and which control a swipe taps on a screen of two steppers.
#include "player/window/window_swipe.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "helpers/test_engine.hpp"
#include "organs/selector_table.hpp"
#include "player/window/window_ui_layer.hpp"

namespace soma {
namespace {

using testing::TestEngine;

TEST(RecogniseSwipe, TakesQuickLongHorizontalStrokesOnly) {
    struct Case {
        glm::vec2 to;  // from (540, 800)
        double seconds;
        std::optional<Swipe> swipe;
    };
    const Case cases[] = {
        {{300, 800}, 0.2, Swipe::Next},       // to the left reads on
        {{780, 800}, 0.2, Swipe::Previous},   // to the right reads back
        {{380, 880}, 0.6, Swipe::Next},       // at every limit: 160 px, slope one half, 0.6 s
        {{381, 800}, 0.2, std::nullopt},      // one pixel short
        {{300, 800}, 0.61, std::nullopt},     // too slow: a drag, not a flick
        {{300, 930}, 0.2, std::nullopt},      // more down than a half of across: a scroll
        {{540, 500}, 0.2, std::nullopt},      // straight up
        {{540, 800}, 0.0, std::nullopt},      // a tap
        {{300, 800}, -0.1, std::nullopt},     // a clock that went back
    };
    for (const auto& c : cases)
        EXPECT_EQ(recognise_swipe({540, 800}, c.to, c.seconds), c.swipe) << c.to.x << "," << c.to.y << " in " << c.seconds;
}

// Two parts of a screen, each a small selector with its numbered buttons and a stepper.
std::string two_part_screen() {
    const SelectorTable& table = *find_selector_table("UrethraButtonManager");
    nlohmann::json parts = nlohmann::json::array();
    for (auto [name, top] : {std::pair{"Top", 0}, std::pair{"Bottom", 900}}) {
        const std::string path = std::string("Canvas/") + name;
        nlohmann::json children = nlohmann::json::array(), fields = nlohmann::json::object(), buttons = nlohmann::json::array();
        for (const auto& panel : table.panels) {
            children.push_back({{"name", panel}, {"ui", {{"kind", "panel"}, {"rect", {40, top + 100, 1000, 500}}}}});
            fields[panel] = path + "/" + panel;
        }
        int column = 0;
        for (const auto& handler : table.handlers) {
            if (!handler.shows) continue;
            buttons.push_back({{"name", handler.name},
                               {"ui", {{"kind", "button"}, {"rect", {40 + 160 * column++, top + 650, 150, 100}},
                                       {"on_tap", {{{"target", path}, {"call", table.class_name + "." + handler.name}}}}}}});
        }
        children.push_back({{"name", "Buttons"}, {"ui", {{"kind", "panel"}, {"rect", {40, top + 650, 1000, 100}}}}, {"children", buttons},
                            {"scripts", {{{"class", "DescriptionStepper"},
                                          {"fields", {{"Buttons", path + "/Buttons"}, {"PreviousButton", path + "/Previous"}, {"NextButton", path + "/Next"}}}}}}});
        for (auto [control, x] : {std::pair{"Previous", 40}, std::pair{"Next", 780}})
            children.push_back({{"name", control}, {"ui", {{"kind", "button"}, {"rect", {x, top + 780, 260, 100}},
                                                          {"on_tap", {{{"target", path + "/Buttons"}, {"call", std::string("DescriptionStepper.") + control}}}}}}});
        parts.push_back({{"name", name}, {"ui", {{"kind", "panel"}, {"rect", {0, top, 1080, 900}}}}, {"children", children},
                         {"scripts", {{{"class", table.class_name}, {"fields", fields}}}}});
    }
    nlohmann::json canvas = {{"name", "Canvas"}, {"ui", {{"kind", "panel"}, {"rect", {0, 0, 1080, 1920}}}}, {"children", parts}};
    return nlohmann::json{{"objects", {canvas}}}.dump();
}

class SwipeTest : public ::testing::Test {
protected:
    void SetUp() override { t.load(0, two_part_screen()); }
    // The shown panel of the part, by its index among the selector's panels.
    int shown(const std::string& part) {
        const auto& panels = find_selector_table("UrethraButtonManager")->panels;
        for (size_t i = 0; i < panels.size(); ++i)
            if (t.object("Canvas/" + part + "/" + panels[i])->active_self()) return static_cast<int>(i);
        return -1;
    }
    // A stroke through the tracker as a host feeds it, then one frame for the tap.
    bool stroke(glm::vec2 from, glm::vec2 to, bool on_button = false) {
        tracker.press(from, 1.0, on_button);
        tracker.move(to - from);
        bool tapped = tracker.release(t.engine(), 1.2);
        t.frames();
        return tapped;
    }
    TestEngine t;
    SwipeTracker tracker;
};

TEST_F(SwipeTest, TapsTheNextOrPreviousOfThePartItStartsIn) {
    ASSERT_EQ(shown("Top"), 0);  // the opening panel, which no button shows
    EXPECT_TRUE(stroke({600, 300}, {300, 320}));
    EXPECT_EQ(shown("Top"), 1);
    EXPECT_EQ(shown("Bottom"), 0);
    EXPECT_TRUE(stroke({600, 1200}, {300, 1200}));
    EXPECT_TRUE(stroke({600, 1200}, {300, 1200}));
    EXPECT_EQ(shown("Bottom"), 2);
    EXPECT_TRUE(stroke({300, 1200}, {600, 1200}));
    EXPECT_EQ(shown("Bottom"), 1);
    EXPECT_EQ(shown("Top"), 1);
}

TEST_F(SwipeTest, DoesNothingPastAnEndOnAButtonOrOffTheSteppers) {
    // Previous is hidden at the first description: a swipe back has nothing to tap.
    EXPECT_EQ(swipe_control(ui_draw_order(t.engine()), Swipe::Previous, {600, 300}), nullptr);
    EXPECT_FALSE(stroke({300, 300}, {600, 300}));
    EXPECT_EQ(shown("Top"), 0);
    // A stroke that began on a button is that button's press.
    EXPECT_FALSE(stroke({600, 300}, {300, 300}, true));
    // Too short, and outside both parts.
    EXPECT_FALSE(stroke({600, 300}, {500, 300}));
    EXPECT_FALSE(stroke({600, 1850}, {200, 1850}));
    EXPECT_EQ(shown("Top"), 0);
    EXPECT_EQ(shown("Bottom"), 0);
    // At the last description Next is hidden, and a swipe on does nothing.
    for (int i = 0; i < 10; ++i) stroke({600, 300}, {300, 300});
    const int last = static_cast<int>(find_selector_table("UrethraButtonManager")->panels.size()) - 1;
    EXPECT_EQ(shown("Top"), last);
    EXPECT_FALSE(t.object("Canvas/Top/Next")->active_self());
    EXPECT_FALSE(stroke({600, 300}, {300, 300}));
    EXPECT_EQ(shown("Top"), last);
}

}  // namespace
}  // namespace soma
