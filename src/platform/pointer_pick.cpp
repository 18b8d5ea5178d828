/*
 * Finds the main camera, makes rays from canvas points and picks the nearest box collider along
 * them. pick_collider joins the three steps: main_camera_object, screen_point_ray, then
 * ray_hits_collider for each active, enabled collider. Rays are left unnormalised on purpose of
 * depth: the direction has a forward component of 1, so the ray parameter can be checked against
 * the camera's near and far planes.
 */
#include "platform/pointer_pick.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/ui_element.hpp"

namespace soma {

std::shared_ptr<SceneObject> main_camera_object(const Engine& engine) {
    std::shared_ptr<SceneObject> found;
    engine.visit_objects([&](const std::shared_ptr<SceneObject>& object) {
        // The tag alone is not enough: a tagged object that is inactive, or whose camera is
        // disabled, is passed over and the search goes on.
        if (object->tag == "MainCamera" && object->camera && object->camera->enabled && object->active_in_hierarchy())
            found = object;
        return found != nullptr;
    });
    return found;
}

Camera& main_camera(const Engine& engine) {
    auto object = main_camera_object(engine);
    if (!object) throw NullReference("the scene has no main camera (an enabled camera tagged \"MainCamera\")");
    // The caller gets a reference and no share in the camera's owner, so it should not be kept
    // beyond the object's life.
    return *object->camera;
}

Ray screen_point_ray(const SceneObject& camera_object, glm::vec2 screen_point) {
    const Camera& camera = *camera_object.camera;
    const Transform& view = camera_object.transform;
    // The point on the view plane from -1 to 1; screen y grows downwards, view y upwards.
    float aspect = kCanvasWidth / kCanvasHeight;
    float x = 2.0f * screen_point.x / kCanvasWidth - 1.0f;
    float y = 1.0f - 2.0f * screen_point.y / kCanvasHeight;
    glm::vec3 eye = view.world_position();
    glm::vec3 right = view.right(), up = view.up(), forward = view.forward();
    if (camera.orthographic) {
        float half_height = camera.orthographic_size;
        // Orthographic rays are parallel: the canvas point shifts the origin and leaves the
        // direction alone.
        return {eye + right * (x * half_height * aspect) + up * (y * half_height), forward};
    }
    float half_height = std::tan(glm::radians(camera.field_of_view) * 0.5f);
    // Perspective rays share the eye and differ in direction. At 60 degrees the half height is
    // about 0.577, so the top centre gives forward + 0.577 up, longer than 1. Normalising it would
    // turn t from depth into distance and break the near and far limits.
    return {eye, forward + right * (x * half_height * aspect) + up * (y * half_height)};
}

std::optional<float> ray_hits_collider(const Ray& ray, const SceneObject& object, float near, float far) {
    const auto& collider = object.box_collider;
    if (!collider) return std::nullopt;
    glm::mat4 world = object.transform.world_matrix();
    if (std::fabs(glm::determinant(world)) < 1e-12f) return std::nullopt;  // scaled flat: nothing to hit
    // In the object's own space the box is axis-aligned; an affine map keeps the ray parameter.
    glm::mat4 to_local = glm::inverse(world);
    glm::vec3 origin = glm::vec3(to_local * glm::vec4(ray.origin, 1.0f));
    glm::vec3 direction = glm::vec3(to_local * glm::vec4(ray.direction, 0.0f));
    // The absolute value keeps low below high when a size is negative.
    glm::vec3 low = collider->center - glm::abs(collider->size) * 0.5f;
    glm::vec3 high = collider->center + glm::abs(collider->size) * 0.5f;
    // The span of t inside the box starts as the camera's range and is narrowed by each axis. A
    // box from -1 to 1 seen from -5 along a direction of 1 gives 4 to 6, so enter becomes 4.
    float enter = near, leave = far;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, and dividing would blow up. It
        // either lies between them, and the axis sets no limit, or misses the box.
        if (std::fabs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        // A negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    // For a ray that starts inside the box this is near, not the exit point.
    return enter;
}

std::shared_ptr<SceneObject> pick_collider(const Engine& engine, glm::vec2 screen_point) {
    auto camera_object = main_camera_object(engine);
    if (!camera_object) return nullptr;
    const Camera& camera = *camera_object->camera;
    Ray ray = screen_point_ray(*camera_object, screen_point);
    std::shared_ptr<SceneObject> nearest;
    float nearest_t = 0.0f;
    engine.visit_objects([&](const std::shared_ptr<SceneObject>& object) {
        if (!object->box_collider || !object->box_collider->enabled || !object->active_in_hierarchy()) return false;
        auto t = ray_hits_collider(ray, *object, camera.near_plane, camera.far_plane);
        if (t && (!nearest || *t < nearest_t)) {  // on a tie the first in scene order stays
            nearest = object;
            nearest_t = *t;
        }
        return false;
    });
    return nearest;
}

}  // namespace soma
