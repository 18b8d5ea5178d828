// Pointer picking: the main camera, and the object whose enabled box collider lies under a screen point.
#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

namespace soma {

class Engine;
class SceneObject;
struct Camera;

// The first enabled camera on an active object tagged "MainCamera" (scene order), or nullptr.
std::shared_ptr<SceneObject> main_camera_object(const Engine& engine);
// The main camera's component; throws NullReference when the scene has no main camera.
Camera& main_camera(const Engine& engine);

// A ray in world space. `direction` is scaled so that one unit of the ray parameter is one
// unit of depth along the camera's forward axis, so near and far planes bound it directly.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// The ray from `camera_object`'s camera through `screen_point` (pixels from the top-left of
// the 1080 x 1920 canvas): from the eye for a perspective camera, from the view plane along
// the forward axis for an orthographic one.
Ray screen_point_ray(const SceneObject& camera_object, glm::vec2 screen_point);

// The ray parameter where `ray` enters the box collider of `object` (its own axes, scale
// included), clipped to [near, far]; nullopt when it misses or the object has no collider.
std::optional<float> ray_hits_collider(const Ray& ray, const SceneObject& object, float near, float far);

// The nearest visible object with an enabled box collider hit by the ray from the main
// camera through `screen_point` (pixels from the top-left), or nullptr (also without a main camera).
std::shared_ptr<SceneObject> pick_collider(const Engine& engine, glm::vec2 screen_point);

}  // namespace soma
