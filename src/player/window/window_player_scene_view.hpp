// The 3D pass: every visible Mesh object seen through the main camera, drawn into the
// canvas area of the window behind the UI.
#pragma once

#include "player/window/window_canvas_view.hpp"
#include "player/window/window_model_cache.hpp"

namespace soma {

class Engine;

// Draws the visible meshes of `engine` through its main camera into the canvas area; draws
// nothing when the scene has no main camera. Returns how many objects it drew.
int draw_scene_models(const Engine& engine, ModelCache& models, const CanvasView& view, int drawable_height);

}  // namespace soma
