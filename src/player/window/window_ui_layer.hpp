// The window's UI layer: the visible UI elements in the order they are drawn, which panels
// show as cards, and the button that a click lands on (what you see on top is what you click).
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui_element.hpp"

namespace soma {

class Engine;
class SceneObject;

struct UiLayerItem {
    std::shared_ptr<SceneObject> object;  // has a UI element and is active in the hierarchy
    int depth = 0;                        // how many drawn UI elements lie under it in its tree
    bool card = false;                    // a panel drawn filled, which stops the clicks on it
    bool modal = false;                   // a card over buttons: what lies behind it is dimmed
};

// Whether a panel shows as a filled card: one that holds only texts, images and buttons. A
// panel that holds other panels lays them out, one that holds a model is its stage, and one
// that fills the whole canvas is the screen itself; all three are see-through, so the model
// behind them shows.
bool is_card(const SceneObject& panel);

// The visible UI elements under `roots`, in drawing order: parents before children,
// siblings by their `order` (equal orders keep the scene's order). A card drawn over a button
// drawn before it takes that button's clicks where it lies, so it is marked modal: the window
// dims everything behind it, so the learner sees why those clicks do nothing.
std::vector<UiLayerItem> ui_draw_order(const std::vector<std::shared_ptr<SceneObject>>& roots);
// The same for a running engine: the scene's objects, then those that survive loads (on top).
std::vector<UiLayerItem> ui_draw_order(const Engine& engine);

// Whether a click can reach `button` (one of `items`): some point of it, its centre or a point
// near a corner, is not under a card, image or button drawn later.
bool reachable(const std::vector<UiLayerItem>& items, const SceneObject& button);

// The button a click at `canvas_point` taps: the last-drawn card, image or button under the
// point when it is a button, else nullptr. Texts and see-through panels let clicks through.
std::shared_ptr<SceneObject> button_under(const std::vector<UiLayerItem>& items, glm::vec2 canvas_point);

// The immediate-mode GUI's buttons are painted over the screens but under the cards: a GUI
// button that meets a visible card lies under it, so a card drawn over the launcher grid
// (an overlay, a modal card) is on top and takes the clicks where it lies.
// Whether a visible card lies under `canvas_point`; there the GUI gets no click.
bool card_under(const std::vector<UiLayerItem>& items, glm::vec2 canvas_point);
// Whether a GUI button at `rect` meets a visible card, and so is painted under the cards.
bool gui_under_cards(const std::vector<UiLayerItem>& items, const Rect& rect);
// Whether a click can reach a GUI button at `rect`: its centre or a point near a corner lies
// under no card.
bool gui_reachable(const std::vector<UiLayerItem>& items, const Rect& rect);

}  // namespace soma
