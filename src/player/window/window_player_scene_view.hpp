// The 3D pass: every visible Mesh object seen through the main camera, handed to the
// renderer to draw into the canvas area behind the UI.
#pragma once

#include "player/window/window_model_cache.hpp"
#include "render/renderer.hpp"

namespace soma {

class Engine;

// Draws the visible meshes of `engine` through its main camera; draws nothing when the
// scene has no main camera. Returns how many objects it drew.
int draw_scene_models(const Engine& engine, ModelCache& models, Renderer& renderer);

}  // namespace soma
