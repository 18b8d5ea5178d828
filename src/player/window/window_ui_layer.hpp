// The window's UI layer: the visible UI elements in the order they are drawn, which panels
// show as cards, and the button that a click lands on (what you see on top is what you click).
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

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

}  // namespace soma
