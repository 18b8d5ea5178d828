/*
 * Builds a scene camera's projection and view matrices and combines them to find where a world
 * point lands on the canvas. The object passed in must carry a camera.
 */
#include "player/window/window_camera.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_object.hpp"

namespace soma {

glm::mat4 camera_projection(const SceneObject& camera_object) {
    const Camera& camera = *camera_object.camera;
    float aspect = kCanvasWidth / kCanvasHeight;
    // Keeps the depth range valid: near stays above zero and far at least twice near, so planes of
    // 0 and 0 become 0.0001 and 0.0002.
    float near_plane = std::max(camera.near_plane, 1e-4f);
    float far_plane = std::max(camera.far_plane, near_plane * 2.0f);
    if (camera.orthographic) {
        float h = camera.orthographic_size, w = h * aspect;
        return glm::ortho(-w, w, -h, h, near_plane, far_plane);
    }
    return glm::perspective(glm::radians(camera.field_of_view), aspect, near_plane, far_plane);
}

glm::mat4 camera_view(const SceneObject& camera_object) {
    const Transform& t = camera_object.transform;
    glm::vec3 eye = t.world_position(), right = t.right(), up = t.up(), forward = t.forward();
    glm::mat4 view(1.0f);
    // GLM indexes the column first, so each axis fills a row.
    for (int i = 0; i < 3; ++i) {
        view[i][0] = right[i];
        view[i][1] = up[i];
        view[i][2] = -forward[i];  // GL eyes look down their -z
    }
    // Moves the eye to the origin; the last dot product is positive because the z row is already
    // negated.
    view[3] = glm::vec4(-glm::dot(right, eye), -glm::dot(up, eye), glm::dot(forward, eye), 1.0f);
    return view;
}

glm::vec2 canvas_point_of(const SceneObject& camera_object, const glm::vec3& world_point) {
    glm::vec4 clip = camera_projection(camera_object) * camera_view(camera_object) * glm::vec4(world_point, 1.0f);
    // With perspective, w is the depth along the view axis, so the point must lie in front of the
    // camera.
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space's y grows upwards; the canvas's downwards.
    return {(ndc.x + 1.0f) * 0.5f * kCanvasWidth, (1.0f - ndc.y) * 0.5f * kCanvasHeight};
}

}  // namespace soma
