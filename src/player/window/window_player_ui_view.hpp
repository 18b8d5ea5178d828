// The 2D pass: the scene's visible UI elements, the immediate-mode GUI buttons and the ads,
// drawn by the renderer over the 3D pass on the canvas.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "player/window/window_ads_view.hpp"
#include "player/window/window_ui_layer.hpp"
#include "render/renderer.hpp"

namespace soma {

struct GuiDraw;

// Draws `items` in order: cards as rounded, shadowed panels (other panels only show their
// image, if any), texts in their rect, images, and buttons with their caption; the button
// `pressed` (the one the held pointer went down on), when given, is drawn pressed.
void draw_ui_layer(Renderer& renderer, const std::vector<UiLayerItem>& items, const SceneObject* pressed);
// Which of the GUI's buttons a pass draws: those that meet a card (drawn before the UI layer,
// so the cards cover them) or the others (drawn over the screens).
enum class GuiLayer { UnderCards, OverScreens };
// Draws the buttons of the GUI's last repaint pass that belong to `layer` (by the cards of
// `items`) so that the first drawn, the one that takes a press where buttons overlap, is on
// top; the one that `pressed` (the held pointer's canvas point, if any) lands on is drawn
// pressed, unless a card lies there.
void draw_gui_buttons(Renderer& renderer, const std::vector<GuiDraw>& buttons, const std::vector<UiLayerItem>& items,
                      std::optional<glm::vec2> pressed, GuiLayer layer);
// Draws the banner strip and a full-screen ad when the ads layer shows them.
void draw_ads(Renderer& renderer, const AdsView& ads);

}  // namespace soma
