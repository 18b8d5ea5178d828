// The 2D pass: the scene's visible UI elements, the immediate-mode GUI buttons and the ads,
// drawn over the 3D pass on the canvas.
#pragma once

#include <vector>

#include "player/window/window_ads_view.hpp"
#include "player/window/window_player_painter.hpp"
#include "player/window/window_player_textures.hpp"
#include "player/window/window_ui_layer.hpp"

namespace soma {

struct GuiDraw;

// Draws `items` in order: card panels filled (other panels only show their image, if any),
// texts wrapped in their rect, images as textures, buttons as rounded rects with their caption.
void draw_ui_layer(Painter& painter, TextureCache& textures, const std::vector<UiLayerItem>& items);
// Draws the buttons of the GUI's last repaint pass, in their drawing order.
void draw_gui_buttons(Painter& painter, TextureCache& textures, const std::vector<GuiDraw>& buttons);
// Draws the banner strip and a full-screen ad when the ads layer shows them.
void draw_ads(Painter& painter, const AdsView& ads);

}  // namespace soma
