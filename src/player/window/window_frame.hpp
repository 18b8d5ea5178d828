// One frame of the app drawn from what the engine shows: the models through the main camera,
// the UI layer, the immediate-mode buttons and the ads. Shared by every host that draws with
// the renderer (the desktop window and the browser page); it knows no window system.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "player/window/window_model_cache.hpp"
#include "render/renderer.hpp"

namespace soma {

class Engine;

// Draws `engine` on a drawable of `width` x `height` pixels, the canvas fitted and centred in
// it; `held` is the canvas point of a press still held (its button is drawn pressed).
void draw_app_frame(Renderer& renderer, ModelCache& models, Engine& engine, std::optional<glm::vec2> held, int width,
                    int height);

}  // namespace soma
