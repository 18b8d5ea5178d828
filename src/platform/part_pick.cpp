/*
 * Casts the main camera's ray at the scene's models and converts between world space and canvas
 * pixels. pick_part builds one ray and tries it on each active model through ray_pick_part, which
 * runs the test in the model's own space. part_faces_viewer makes a round trip: anchor to world,
 * world to canvas, canvas back through pick_part, then a depth check. Camera rays carry depth as
 * their parameter, so hits on different objects compare directly. No result is kept, so an answer
 * holds for the transforms at the time of the call.
 */
#include "platform/part_pick.hpp"

#include <cmath>

#include "platform/engine.hpp"
#include "platform/model.hpp"
#include "platform/ui_element.hpp"

namespace soma {

std::shared_ptr<const Model> object_model(Engine& engine, const SceneObject& object) {
    if (!object.mesh || object.mesh->parts.empty()) return nullptr;
    try {
        // A failed load becomes the same nullptr as having no parts, so callers that run every
        // frame need one check and no handler.
        return engine.assets().model(object.mesh->model);
    } catch (const AssetError&) {
        return nullptr;  // the scene load reported it
    }
}

std::optional<PartPick> ray_pick_part(Engine& engine, const std::shared_ptr<SceneObject>& object, const Ray& ray,
                                      float near, float far) {
    auto model = object_model(engine, *object);
    if (!model) return std::nullopt;
    glm::mat4 world = object->transform.world_matrix();
    if (std::fabs(glm::determinant(world)) < 1e-12f) return std::nullopt;  // scaled flat: nothing to hit
    // An affine map keeps the ray parameter, so depths compare across objects.
    glm::mat4 to_local = glm::inverse(world);
    // A w of 1 lets the translation move the origin, and 0 keeps it off the direction. The
    // direction is not normalised afterwards: at scale 2 a hit 10 units away is 5 local units
    // along a direction of length 0.5, so t is still 10.
    glm::vec3 origin = glm::vec3(to_local * glm::vec4(ray.origin, 1.0f));
    glm::vec3 direction = glm::vec3(to_local * glm::vec4(ray.direction, 0.0f));
    auto hit = ray_hit(*model, origin, direction, near, far);
    if (!hit) return std::nullopt;
    return PartPick{object, model->parts[static_cast<std::size_t>(hit->part)].name, hit->t,
                    glm::vec3(world * glm::vec4(hit->point, 1.0f))};
}

std::optional<PartPick> pick_part(Engine& engine, glm::vec2 screen_point) {
    auto camera_object = main_camera_object(engine);
    if (!camera_object) return std::nullopt;
    const Camera& camera = *camera_object->camera;
    Ray ray = screen_point_ray(*camera_object, screen_point);
    std::optional<PartPick> nearest;
    for (const auto& object : engine.all_objects()) {
        if (!object->mesh || object->mesh->parts.empty() || !object->active_in_hierarchy()) continue;
        auto hit = ray_pick_part(engine, object, ray, camera.near_plane, camera.far_plane);
        if (hit && (!nearest || hit->t < nearest->t)) nearest = hit;  // a tie keeps the first in scene order
    }
    return nearest;
}

std::optional<glm::vec3> part_anchor_world(Engine& engine, const SceneObject& object, const std::string& part) {
    auto model = object_model(engine, object);
    const ModelPart* found = model ? model->find(part) : nullptr;
    if (!found) return std::nullopt;
    return glm::vec3(object.transform.world_matrix() * glm::vec4(found->anchor, 1.0f));
}

std::optional<glm::vec2> canvas_point(const Engine& engine, glm::vec3 point) {
    auto camera_object = main_camera_object(engine);
    if (!camera_object) return std::nullopt;
    const Camera& camera = *camera_object->camera;
    const Transform& view = camera_object->transform;
    glm::vec3 offset = point - view.world_position();
    float depth = glm::dot(offset, view.forward());
    float aspect = kCanvasWidth / kCanvasHeight;
    // Half the visible height at the point's depth. With a 60 degree field of view and depth 10 it
    // is about 5.77, so a point 5.77 above the axis gives y = 1 and lands on canvas row 0.
    float half_height = camera.orthographic ? camera.orthographic_size : std::tan(glm::radians(camera.field_of_view) * 0.5f) * depth;
    // In perspective a depth of zero or less would divide by zero or mirror the point, so it has
    // no canvas position.
    if ((!camera.orthographic && depth <= 1e-6f) || half_height <= 0.0f) return std::nullopt;
    float x = glm::dot(offset, view.right()) / (half_height * aspect);
    float y = glm::dot(offset, view.up()) / half_height;
    return glm::vec2((x + 1.0f) * 0.5f * kCanvasWidth, (1.0f - y) * 0.5f * kCanvasHeight);
}

bool part_faces_viewer(Engine& engine, const std::shared_ptr<SceneObject>& object, const std::string& part) {
    auto anchor = part_anchor_world(engine, *object, part);
    if (!anchor) return false;
    auto screen = canvas_point(engine, *anchor);
    auto camera_object = main_camera_object(engine);
    if (!screen || !camera_object) return false;
    // An anchor outside the canvas counts as unseen even if nothing blocks it.
    if (screen->x < 0.0f || screen->y < 0.0f || screen->x > kCanvasWidth || screen->y > kCanvasHeight) return false;
    auto hit = pick_part(engine, *screen);
    if (!hit || hit->object != object || hit->part != part) return false;
    // The part is first along the ray; its anchor must also be on the near side of it, not
    // behind the part's own front surface.
    float depth = glm::dot(*anchor - camera_object->transform.world_position(), camera_object->transform.forward());
    auto model = object_model(engine, *object);
    glm::vec3 size = glm::vec3(object->transform.world_matrix() * glm::vec4(model->high - model->low, 0.0f));
    // The slack is 3% of the model's bounding diagonal in world units. With a diagonal of 2 it is
    // 0.06: for an anchor at depth 5, a hit at 4.95 passes and one at 4.90 means the part's own
    // surface hides it.
    return hit->t >= depth - 0.03f * glm::length(size);
}

std::optional<glm::vec2> part_tap_point(Engine& engine, const std::shared_ptr<SceneObject>& object, const std::string& part) {
    if (!part_faces_viewer(engine, object, part)) return std::nullopt;
    // Both optionals hold a value here, since part_faces_viewer returns true only after finding
    // the anchor and its canvas point.
    return canvas_point(engine, *part_anchor_world(engine, *object, part));
}

}  // namespace soma
