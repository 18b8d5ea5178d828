// Pointer picking: the main camera, and the object whose enabled box collider lies under a screen point.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace soma {

class Engine;
class SceneObject;

// The first enabled camera on an object tagged "MainCamera" (scene order), or nullptr.
std::shared_ptr<SceneObject> main_camera_object(const Engine& engine);

// The nearest visible object with an enabled box collider hit by the ray from the main
// camera through `screen_point` (pixels from the top-left), or nullptr.
std::shared_ptr<SceneObject> pick_collider(const Engine& engine, glm::vec2 screen_point);

}  // namespace soma
