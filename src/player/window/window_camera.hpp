// The main camera's matrices for drawing: the same view of the canvas that pointer picking
// casts its rays through, so a model is dragged where it is seen.
#pragma once

#include <glm/glm.hpp>

namespace soma {

class SceneObject;

// The projection of the camera on `camera_object` for the canvas's aspect: perspective from
// its vertical field of view, or orthographic from its half height; to GL clip space.
glm::mat4 camera_projection(const SceneObject& camera_object);
// World to GL eye space for that camera: looking along its forward axis with its up axis up
// (the scene's axes are left-handed and GL's right-handed, so this mirrors z).
glm::mat4 camera_view(const SceneObject& camera_object);
// The canvas point (pixels from the top-left) where `world_point` is drawn.
glm::vec2 canvas_point_of(const SceneObject& camera_object, const glm::vec3& world_point);

}  // namespace soma
