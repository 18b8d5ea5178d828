// The 3D pass: every visible Mesh object seen through the main camera, drawn into the
// canvas area of the window behind the UI.
#pragma once

#include <glm/glm.hpp>

#include "player/window_canvas_view.hpp"
#include "player/window_model_cache.hpp"

namespace soma {

class Engine;
class SceneObject;

// The camera's projection for the canvas's aspect: perspective from its vertical field of
// view, or orthographic from its half height; GL clip space.
glm::mat4 camera_projection(const SceneObject& camera_object);
// World to GL eye space for the camera: looking along its forward axis with its up axis up
// (the scene's axes are left-handed, GL's right-handed, so this mirrors z).
glm::mat4 camera_view(const SceneObject& camera_object);

// Draws the visible meshes of `engine` through its main camera into the canvas area; draws
// nothing when the scene has no main camera. Returns how many objects it drew.
int draw_scene_models(const Engine& engine, ModelCache& models, const CanvasView& view, int drawable_height);

}  // namespace soma
