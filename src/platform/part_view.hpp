// The engine's part view: which part of a model is highlighted, the card that names a tapped
// part, the pin that a label points with, and the turn that brings a hidden part forward.
// Every frontend shows what it sets on the model's Mesh::view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/part_pick.hpp"
#include "platform/ui_element.hpp"

namespace soma {

class Engine;
class SceneObject;

// Degrees a second that a model turns to bring a part forward.
inline constexpr float kPartTurnSpeed = 360.0f;

// Highlights `part` of `model` (the others dimmed), fills and shows the model's card when
// `with_card`, pins the part's anchor with a leader from `pin_from` when given, and starts a
// turn about world up when the part is hidden from the viewer. Returns false (nothing changed)
// when the model has no such tappable part.
bool show_part(Engine& engine, const std::shared_ptr<SceneObject>& model, const std::string& part,
               std::optional<Rect> pin_from, bool with_card);
// Removes the highlight, the pin and the card of `model`.
void clear_part(Engine& engine, SceneObject& model);

// A tap at canvas point `point`: the nearest visible part there is shown with its card, or, on
// a miss, what was shown is cleared. Returns the part picked, if any. A point on a visible
// button or card belongs to the interface, not the model: nothing happens.
std::optional<PartPick> tap_model(Engine& engine, glm::vec2 point);

// The turn (degrees about world up, the smaller way round first, in steps of 15) after which
// the viewer sees `part` of `model` at its anchor: 0 when it is seen already, nullopt when no
// turn shows it.
std::optional<float> turn_to_face(Engine& engine, const std::shared_ptr<SceneObject>& model, const std::string& part);

// The parts of `model` that the viewer sees at their anchors, in the scene's order.
std::vector<std::string> parts_facing_viewer(Engine& engine, const std::shared_ptr<SceneObject>& model);

// Visible models with named parts of the loaded scene, in scene order.
std::vector<std::shared_ptr<SceneObject>> part_models(Engine& engine);

// One frame of the part view, run by the engine after OnLateFrame: a label panel that came on
// shows its part with a pin from the label, a label that went off takes its pin away, a tap of
// the pointer picks, and turns in progress advance by `dt` seconds.
void update_part_views(Engine& engine, float dt);

}  // namespace soma
