// Picking parts of models: the part under a screen point, and whether a part's anchor can be seen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/pointer_pick.hpp"

namespace soma {

class Engine;
class SceneObject;
struct Model;

// A part of a model object that a ray met.
struct PartPick {
    std::shared_ptr<SceneObject> object;
    std::string part;   // the model's part name
    float t = 0.0f;     // ray parameter (depth along the camera's forward axis)
    glm::vec3 point{0.0f};  // world space
};

// The model of `object`'s mesh, or nullptr when it has none, it is not a model of parts, or it
// fails to load (reported once to the engine's log).
std::shared_ptr<const Model> object_model(Engine& engine, const SceneObject& object);

// The nearest part of `object`'s model that `ray` (world space) meets within [near, far], or nullopt.
std::optional<PartPick> ray_pick_part(Engine& engine, const std::shared_ptr<SceneObject>& object, const Ray& ray,
                                      float near, float far);

// The nearest part of any visible model the ray from the main camera through `screen_point`
// (canvas pixels from the top-left) meets; nullopt without a main camera or a hit. Every part
// counts, tappable or not, so a part in front hides the ones behind it.
std::optional<PartPick> pick_part(Engine& engine, glm::vec2 screen_point);

// The world position of part `part`'s anchor on `object`, or nullopt when there is no such part.
std::optional<glm::vec3> part_anchor_world(Engine& engine, const SceneObject& object, const std::string& part);

// Whether the main camera sees part `part` of `object` at its anchor: the ray from the camera
// to the anchor meets that part first, and the anchor is in front of the camera.
bool part_faces_viewer(Engine& engine, const std::shared_ptr<SceneObject>& object, const std::string& part);

// The canvas point where a tap picks part `part` of `object` (its anchor, as the viewer sees it),
// or nullopt when the part is hidden there.
std::optional<glm::vec2> part_tap_point(Engine& engine, const std::shared_ptr<SceneObject>& object, const std::string& part);

// The canvas point (pixels from the top-left) where the main camera shows world point `point`,
// or nullopt when it lies behind the camera or there is no main camera.
std::optional<glm::vec2> canvas_point(const Engine& engine, glm::vec3 point);

}  // namespace soma
