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

// How much a modal card's dim darkens what lies behind it.
inline constexpr float kModalShade = 0.45f;
// How what lies behind a modal card is darkened: by a dark layer drawn over it (needed when
// something the UI layer does not draw lies behind it, the models), or by drawing it in
// darker colours (no extra fill; the caller clears the backdrop shaded too).
enum class ModalLook { DimLayer, ShadeBehind };
// The shade of what is drawn before item `from` of `items`: kModalShade for each modal card
// from there on (1 when there is none).
float shade_behind_modals(const std::vector<UiLayerItem>& items, size_t from = 0);
// Draws `items` in order: cards as rounded, shadowed panels (other panels only show their
// image, if any), texts in their rect, images, and buttons with their caption; the button
// `pressed` (the one the held pointer went down on), when given, is drawn pressed. What a card
// drawn later hides completely is not drawn, and what lies behind a modal card is darkened.
void draw_ui_layer(Renderer& renderer, const std::vector<UiLayerItem>& items, const SceneObject* pressed, ModalLook look);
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
