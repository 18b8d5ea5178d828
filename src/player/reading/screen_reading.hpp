// ScreenReading: the current screen as a reader takes it in: its title, its texts in reading
// order and its buttons (scene buttons and immediate-mode ones), for frontends that show the
// app without pixels (the browser page's accessible mirror).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/immediate_gui.hpp"
#include "platform/ui_element.hpp"

namespace soma {

class Engine;
class SceneObject;

// What pressing a read button does.
enum class ReadAction { Tap, GuiClick, CloseAd, FinishAd };

struct ReadButton {
    std::string caption;
    ReadAction action = ReadAction::Tap;
    std::weak_ptr<SceneObject> object;  // the scene button a Tap taps
    Rect gui_rect;                      // the immediate-mode button a GuiClick clicks
};

struct ScreenReading {
    std::string title;               // the first title on the screen, else the scene's name
    std::vector<std::string> texts;  // titles and body texts, in reading order
    std::vector<ReadButton> buttons; // in reading order, then the immediate-mode buttons
    int covered = 0;                 // buttons left out: a card lies over them, so no click reaches them
    bool advertisement = false;      // a full-screen ad covers everything
};

// Children in reading order: UI elements by their `order`, then the rest as the scene lists them.
std::vector<std::shared_ptr<SceneObject>> reading_order(const std::vector<std::shared_ptr<SceneObject>>& children);

// A point inside `rect` that none of the `earlier` immediate-mode buttons covers, so that a
// click there reaches the button of `rect` (the first drawn takes a press); nullopt if none.
std::optional<glm::vec2> free_point(const Rect& rect, const std::vector<GuiDraw>& earlier);

// Reads the screen the engine shows now: visible UI elements under the survivors and the scene
// roots, children by their `order`; while a full-screen ad is on show, only the ad. Buttons a
// card covers are left out (and counted), as the window and the terminal decide it.
ScreenReading read_screen(Engine& engine);

// Presses `button` as a tap or a click would: a scene button is tapped, an immediate-mode one
// clicked at a point of its rectangle that no earlier-drawn button covers, a full-screen ad
// closed or (a rewarded video) played to its end.
void press(Engine& engine, const ReadButton& button);

}  // namespace soma
