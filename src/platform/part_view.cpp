/*
 * Keeps each model's Mesh::view in step with label panels, taps and time. update_part_views drives
 * it once a frame: follow_labels reacts to a label going on or off, tap_model to a pointer tap,
 * and advance_turn then spends the turn that show_part left in turn_left. Labels and taps both go
 * through show_part and clear_part, so highlight, pin and card change together. turn_to_face finds
 * the turn by trying rotations on the real transform and putting the old one back.
 */
#include "platform/part_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/model.hpp"
#include "platform/transform.hpp"

namespace soma {
namespace {

// A smaller step finds a tighter turn but costs more picks: at 15 degrees a search that fails
// makes 25 tries, one at 0 and two at each of 12 steps.
constexpr float kTurnStep = 15.0f;

// The first sentence of a text: the card says one thing, the label panel the rest.
std::string first_sentence(const std::string& text) {
    // The bound is i + 1 < size, not i < size - 1, which would wrap on an empty text. The space
    // test keeps "3.5 cm" whole, and a text whose one full stop ends it is returned entire.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if ((text[i] == '.' || text[i] == '!' || text[i] == '?') && text[i + 1] == ' ') return text.substr(0, i + 1);
    return text;
}

// A null object or one without a UI element is skipped, so a card may lack a Title or Text child.
// Text and key are set as a pair, so the key names the entry that the text came from.
void set_text(SceneObject* object, const std::string& key, const std::string& text) {
    if (!object || !object->ui) return;
    object->ui->text = text;
    object->ui->text_key = key;
}

void fill_card(Engine& engine, const SceneObject& model, const MeshPart& part) {
    auto card = model.mesh->card.empty() ? nullptr : engine.find_object(model.mesh->card);
    if (!card) return;
    auto title = engine.content().find(part.key + ".title");
    auto text = engine.content().find(part.key + ".text");
    // A part without a title in the content shows its own name; without a text, the line is
    // emptied so that the previous part's sentence does not stay on the card.
    set_text(card->find_child("Title").get(), part.key + ".title", title.value_or(part.name));
    set_text(card->find_child("Text").get(), part.key + ".text", first_sentence(text.value_or("")));
    card->set_active(true);
}

void hide_card(Engine& engine, const SceneObject& model) {
    auto card = model.mesh->card.empty() ? nullptr : engine.find_object(model.mesh->card);
    if (card && card->active_self()) card->set_active(false);
}

// Whether a visible button or card (a panel holding no other panel) covers the canvas point.
bool interface_covers(const Engine& engine, glm::vec2 point) {
    for (const auto& object : engine.all_objects()) {
        if (!object->ui || !object->active_in_hierarchy() || !object->ui->rect.contains(point.x, point.y)) continue;
        if (object->ui->kind == UiKind::Button) return true;
        if (object->ui->kind != UiKind::Panel) continue;
        // Only direct children are looked at. A panel with a panel inside is taken as layout, and
        // taps pass through it to the model, while its inner panels and buttons are still tested
        // in their own turn.
        bool holds_panel = std::any_of(object->children().begin(), object->children().end(),
                                       [](const auto& child) { return child->ui && child->ui->kind == UiKind::Panel; });
        if (!holds_panel) return true;
    }
    return false;
}

void follow_labels(Engine& engine, const std::shared_ptr<SceneObject>& model) {
    Mesh& mesh = *model->mesh;
    const MeshPart* shown = nullptr;
    std::shared_ptr<SceneObject> label;
    // The first part in mesh order whose label is active wins when several labels are on.
    for (const auto& part : mesh.parts) {
        if (part.label.empty()) continue;
        auto object = engine.find_object(part.label);
        if (object && object->active_in_hierarchy()) {
            shown = &part;
            label = object;
            break;
        }
    }
    std::string path = shown ? shown->label : "";
    // Acts on a change only. While the same label stays on, a part tapped in the meantime keeps
    // its highlight instead of being replaced each frame.
    if (path == mesh.view.label) return;
    const MeshPart* before = nullptr;
    // The old part is looked up before view.label is overwritten, since the label path is the only
    // record of it.
    for (const auto& part : mesh.parts)
        if (!mesh.view.label.empty() && part.label == mesh.view.label) before = &part;
    mesh.view.label = path;
    if (shown) {
        std::optional<Rect> from = label->ui ? std::optional<Rect>(label->ui->rect) : std::nullopt;
        show_part(engine, model, shown->name, from, false);
    } else if (before && mesh.view.highlighted == before->name && mesh.view.pin_card) {
        clear_part(engine, *model);  // leaving the label takes its pin away
    }
}

void advance_turn(SceneObject& model, float dt) {
    float& left = model.mesh->view.turn_left;
    if (left == 0.0f) return;
    // Capped at what is left, so the turn can't overshoot. At 360 degrees a second and a dt of
    // 1/60 the step is 6, and a turn of 15 takes three frames: 6, 6 and 3.
    float step = std::min(std::fabs(left), kPartTurnSpeed * dt);
    float signed_step = left > 0 ? step : -step;
    model.transform.rotate_about_world_axis(kWorldUp, glm::radians(signed_step));
    left -= signed_step;
    // Rounding residue is snapped to exactly zero, which the early return above compares against.
    if (std::fabs(left) < 1e-3f) left = 0.0f;
}

}  // namespace

bool show_part(Engine& engine, const std::shared_ptr<SceneObject>& model, const std::string& part,
               std::optional<Rect> pin_from, bool with_card) {
    if (!model->mesh) return false;
    const MeshPart* entry = model->mesh->find_part(part);
    if (!entry) return false;
    PartView& view = model->mesh->view;
    view.highlighted = part;
    view.pin_card = pin_from;
    if (with_card) {
        fill_card(engine, *model, *entry);
    } else {
        hide_card(engine, *model);
    }
    // Drops a turn still under way. The new one is measured from the present rotation, and if no
    // turn shows the part the model stays where it is, with the highlight on.
    view.turn_left = 0.0f;
    if (auto turn = turn_to_face(engine, model, part)) view.turn_left = *turn;
    return true;
}

void clear_part(Engine& engine, SceneObject& model) {
    if (!model.mesh) return;
    model.mesh->view.highlighted.clear();
    model.mesh->view.pin_card.reset();
    hide_card(engine, model);
}

std::optional<PartPick> tap_model(Engine& engine, glm::vec2 point) {
    if (interface_covers(engine, point)) return std::nullopt;
    auto hit = pick_part(engine, point);
    // Visits all visible models, not just the one hit, so a tap leaves at most one of them
    // highlighted. A hit on a part that the mesh does not list clears like a miss, though it is
    // still returned.
    for (const auto& model : part_models(engine)) {
        PartView& view = model->mesh->view;
        if (hit && hit->object == model && model->mesh->find_part(hit->part)) {
            view.picked = hit->part;
            show_part(engine, model, hit->part, std::nullopt, true);
            view.turn_left = 0.0f;  // what was tapped is in sight already
        } else {
            view.picked.clear();
            clear_part(engine, *model);
        }
    }
    return hit;
}

std::optional<float> turn_to_face(Engine& engine, const std::shared_ptr<SceneObject>& model, const std::string& part) {
    glm::quat kept = model->transform.local_rotation;
    std::optional<float> found;
    // Tries 0, 15, -15, 30, -30 and so on up to 180 and -180, so the first success is the smallest
    // turn on this grid, with positive preferred at equal size.
    for (int step = 0; step * kTurnStep <= 180.0f && !found; ++step) {
        for (float sign : {1.0f, -1.0f}) {
            float turn = sign * step * kTurnStep;
            // Each try starts again from the kept rotation; otherwise the turns would add up.
            model->transform.local_rotation = kept;
            model->transform.rotate_about_world_axis(kWorldUp, glm::radians(turn));
            if (part_faces_viewer(engine, model, part)) {
                found = turn;
                break;
            }
            // Zero has no other direction to try.
            if (step == 0) break;
        }
    }
    // Runs on success too: the caller gets the angle and the model is left as it was found.
    model->transform.local_rotation = kept;
    return found;
}

std::vector<std::string> parts_facing_viewer(Engine& engine, const std::shared_ptr<SceneObject>& model) {
    std::vector<std::string> out;
    if (!model->mesh) return out;
    for (const auto& part : model->mesh->parts)
        if (part_faces_viewer(engine, model, part.name)) out.push_back(part.name);
    return out;
}

std::vector<std::shared_ptr<SceneObject>> part_models(Engine& engine) {
    std::vector<std::shared_ptr<SceneObject>> out;
    if (!engine.scene()) return out;
    // The scene list holds weak entries; lock gives null for an object that is gone, and it is
    // skipped.
    for (const auto& entry : engine.scene()->part_models)
        if (auto object = entry.lock(); object && object->mesh && object->active_in_hierarchy()) out.push_back(object);
    return out;
}

void update_part_views(Engine& engine, float dt) {
    // Taken before the early returns, so a tap made while no model is visible is used up and does
    // not act later.
    auto tap = engine.input().take_pointer_tap();
    if (!engine.scene() || engine.scene()->part_models.empty()) return;
    auto models = part_models(engine);
    if (models.empty()) return;
    // Labels come before the tap, so the tap decides when both change in one frame. Turns go last
    // and begin in the frame that asked for them.
    for (const auto& model : models) follow_labels(engine, model);
    if (tap) tap_model(engine, *tap);
    for (const auto& model : models) advance_turn(*model, dt);
}

}  // namespace soma
