// The window's UI layer: what is drawn in which order, and which button a click taps.
#include "player/window/window_ui_layer.hpp"

#include <gtest/gtest.h>

#include "helpers/recording_script.hpp"
#include "helpers/test_engine.hpp"
#include "render/canvas_view.hpp"

namespace soma {
namespace {

using testing::journal;
using testing::RecordingScript;
using testing::TestEngine;

// A menu with overlapping buttons, a text over one, a card over another, a layout panel
// over a third, and hidden parts.
const char* kMenu = R"({"objects": [
  {"name": "Logic", "scripts": [{"class": "RecordingScript", "fields": {"label": "menu"}}]},
  {"name": "Canvas", "ui": {"kind": "panel", "rect": [0, 0, 1080, 1920]}, "children": [
    {"name": "Late", "ui": {"kind": "button", "rect": [100, 100, 400, 100], "order": 2}},
    {"name": "Early", "ui": {"kind": "button", "rect": [300, 100, 400, 100], "order": 1,
      "on_tap": [{"target": "Logic", "call": "RecordingScript.Ping"}]}},
    {"name": "Labelled", "ui": {"kind": "button", "rect": [100, 400, 400, 100]}, "children": [
      {"name": "Caption", "ui": {"kind": "text", "rect": [100, 400, 400, 100], "text": "Go"}}]},
    {"name": "Covered", "ui": {"kind": "button", "rect": [100, 700, 400, 100]}},
    {"name": "Card", "ui": {"kind": "panel", "rect": [50, 650, 300, 300]}},
    {"name": "Group", "active": false, "children": [
      {"name": "Hidden", "ui": {"kind": "button", "rect": [100, 1000, 400, 100]}}]},
    {"name": "Container", "children": [
      {"name": "Nested", "ui": {"kind": "button", "rect": [100, 1200, 400, 100]}}]},
    {"name": "Layout", "ui": {"kind": "panel", "rect": [0, 1150, 1080, 400]}, "children": [
      {"name": "Slot", "active": false, "ui": {"kind": "panel", "rect": [600, 1200, 400, 300]}}]}
  ]}
]})";

class UiLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        t.load(0, kMenu);
    }
    std::vector<std::string> drawn_paths() {
        std::vector<std::string> paths;
        for (const auto& item : ui_draw_order(t.engine())) paths.push_back(item.object->path());
        return paths;
    }
    TestEngine t{[](ScriptRegistry& r) { RecordingScript::describe(r); }};
};

TEST_F(UiLayerTest, DrawsParentsFirstSiblingsByOrderAndSkipsHiddenSubtrees) {
    EXPECT_EQ(drawn_paths(), (std::vector<std::string>{
                                 "Canvas", "Canvas/Labelled", "Canvas/Labelled/Caption", "Canvas/Covered", "Canvas/Card",
                                 "Canvas/Container/Nested", "Canvas/Layout", "Canvas/Early", "Canvas/Late"}));
    std::vector<int> depths;
    for (const auto& item : ui_draw_order(t.engine())) depths.push_back(item.depth);
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 1, 1, 1, 1, 1, 1}));  // an object without UI adds no depth
}

TEST_F(UiLayerTest, OnlyPanelsHoldingNoOtherPanelsAreCards) {
    struct Case {
        const char* path;
        bool card;
    };
    const Case cases[] = {
        {"Canvas", false},         // fills the canvas: the screen itself
        {"Canvas/Card", true},     // holds nothing
        {"Canvas/Layout", false},  // holds a panel, even a hidden one
        {"Canvas/Layout/Slot", true},
        {"Canvas/Early", false},   // not a panel
    };
    for (const auto& c : cases) EXPECT_EQ(is_card(*t.object(c.path)), c.card) << c.path;
    for (const auto& item : ui_draw_order(t.engine())) EXPECT_EQ(item.card, is_card(*item.object)) << item.object->path();
}

TEST_F(UiLayerTest, ACardOverButtonsIsModalAndHidesThemFromClicks) {
    // Canvas/Card (50, 650, 300, 300) lies over part of Canvas/Covered (100, 700, 400, 100).
    auto items = ui_draw_order(t.engine());
    for (const auto& item : items) EXPECT_EQ(item.modal, item.object->path() == "Canvas/Card") << item.object->path();
    EXPECT_TRUE(reachable(items, *t.object("Canvas/Covered")));   // its right end sticks out from under the card
    EXPECT_TRUE(reachable(items, *t.object("Canvas/Labelled")));  // its caption lets clicks through
    EXPECT_TRUE(reachable(items, *t.object("Canvas/Early")));     // Late, drawn over its left part, leaves its right

    t.load(0, R"({"objects": [{"name": "Canvas", "ui": {"kind": "panel", "rect": [0, 0, 1080, 1920]}, "children": [
      {"name": "Under", "ui": {"kind": "button", "rect": [100, 100, 200, 100]}},
      {"name": "Over", "ui": {"kind": "panel", "rect": [50, 50, 400, 400]}},
      {"name": "Stage", "ui": {"kind": "panel", "rect": [500, 50, 400, 400]}, "children": [
        {"name": "Model", "mesh": {}}]},
      {"name": "Tip", "ui": {"kind": "panel", "rect": [500, 500, 400, 200]}, "children": [
        {"name": "Close", "ui": {"kind": "button", "rect": [520, 600, 200, 80]}}]},
      {"name": "Part", "ui": {"kind": "panel", "rect": [500, 500, 400, 200]}}]}]})");
    items = ui_draw_order(t.engine());
    EXPECT_FALSE(reachable(items, *t.object("Canvas/Under")));
    EXPECT_FALSE(is_card(*t.object("Canvas/Stage")));  // a panel holding a model lets it show
    EXPECT_TRUE(is_card(*t.object("Canvas/Over")));
    // A card laid exactly over another card hides that card's buttons along with it: not modal.
    for (const auto& item : items)
        EXPECT_EQ(item.modal, item.object->path() == "Canvas/Over") << item.object->path();
}

TEST_F(UiLayerTest, AClickTapsTheTopmostButtonUnderIt) {
    struct Case {
        glm::vec2 point;
        const char* button;  // nullptr: no button
    };
    const Case cases[] = {
        {{150, 150}, "Canvas/Late"},               // only Late
        {{400, 150}, "Canvas/Late"},               // both: Late is drawn last
        {{600, 150}, "Canvas/Early"},              // only Early
        {{200, 450}, "Canvas/Labelled"},           // a text lets the click through to its button
        {{200, 750}, nullptr},                     // the card drawn over Covered stops the click
        {{450, 750}, "Canvas/Covered"},            // the part of Covered the card leaves free
        {{200, 1050}, nullptr},                    // a hidden button is not there
        {{200, 1250}, "Canvas/Container/Nested"},  // below an object without UI, and a layout panel
        {{800, 1700}, nullptr},                    // on the canvas panel only
        {{-10, 150}, nullptr},                     // outside the canvas
    };
    auto items = ui_draw_order(t.engine());
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
        auto hit = button_under(items, c.point);
        if (!c.button) {
            EXPECT_EQ(hit, nullptr) << hit->path();
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->path(), c.button);
        }
    }
}

TEST_F(UiLayerTest, AWindowClickOnAButtonCallsItsHandlerInTheNextFrame) {
    CanvasView view = CanvasView::fit(1000, 960);  // letterboxed: scale 0.5, 230 px bars
    glm::vec2 canvas_point = view.to_canvas({230 + 300, 75});  // over Early only
    auto button = button_under(ui_draw_order(t.engine()), canvas_point);
    ASSERT_NE(button, nullptr);
    t.engine().input().tap(button);
    journal().clear();
    t.frames(1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "menu:ping"), 1);
}

TEST_F(UiLayerTest, ShowingAndHidingChangesWhatIsDrawnAndHit) {
    t.object("Canvas/Group")->set_active(true);
    t.object("Canvas/Card")->set_active(false);
    t.object("Canvas/Layout/Slot")->set_active(true);
    auto items = ui_draw_order(t.engine());
    EXPECT_EQ(button_under(items, {200, 1250})->path(), "Canvas/Container/Nested");
    EXPECT_EQ(button_under(items, {700, 1250}), nullptr);  // the shown card stops clicks
    ASSERT_NE(button_under(items, {200, 1050}), nullptr);
    EXPECT_EQ(button_under(items, {200, 1050})->path(), "Canvas/Group/Hidden");
    ASSERT_NE(button_under(items, {200, 750}), nullptr);
    EXPECT_EQ(button_under(items, {200, 750})->path(), "Canvas/Covered");
}

TEST_F(UiLayerTest, GuiButtonsLieUnderTheCardsTheyMeet) {
    // Canvas/Card is (50, 650, 300, 300); Canvas/Layout (a layout panel) and the buttons are no cards.
    struct Case {
        Rect rect;
        bool under;      // painted under the cards
        bool reachable;  // a click can still land on it
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, false, true},      // clear of every card
        {{100, 700, 100, 100}, true, false},  // inside the card
        {{300, 700, 200, 100}, true, true},   // half under it: its right part takes clicks
        {{600, 1200, 200, 100}, false, true}, // over a layout panel only
        {{100, 100, 400, 100}, false, true},  // over buttons, which do not cover the GUI
    };
    auto items = ui_draw_order(t.engine());
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect.x << "," << c.rect.y);
        EXPECT_EQ(gui_under_cards(items, c.rect), c.under);
        EXPECT_EQ(gui_reachable(items, c.rect), c.reachable);
    }
    EXPECT_TRUE(card_under(items, {200, 800}));
    EXPECT_FALSE(card_under(items, {200, 150}));
    EXPECT_FALSE(card_under(items, {700, 1250}));  // the layout panel's hidden card is not there
    t.object("Canvas/Card")->set_active(false);
    EXPECT_FALSE(card_under(ui_draw_order(t.engine()), {200, 800}));
}

}  // namespace
}  // namespace soma
