/*
 * Turns a press, its moves and its release into at most one tap on a stepper button. The tracker
 * keeps where and when the press began and where the pointer is now. Release measures that stroke,
 * and only a real swipe goes on to search the current draw order for a button, which is then
 * tapped through the engine's input.
 */
#include "player/window/window_swipe.hpp"

#include <cmath>
#include <limits>

#include "platform/engine.hpp"
#include "player/window/window_ui_layer.hpp"

namespace soma {
namespace {

// The handler a stepper control calls for each swipe.
const char* control_call(Swipe swipe) { return swipe == Swipe::Next ? "DescriptionStepper.Next" : "DescriptionStepper.Previous"; }

bool calls(const SceneObject& button, const char* call) {
    for (const auto& binding : button.ui->on_tap)
        if (binding.call == call) return true;
    return false;
}

// The rect of the nearest ancestor with a UI element: the part of the screen a control serves.
const Rect* served_rect(const SceneObject& control) {
    // Starts at the parent: the button's own rect would only match strokes begun on the button.
    for (const SceneObject* up = control.parent(); up; up = up->parent())
        if (up->ui) return &up->ui->rect;
    return nullptr;
}

}  // namespace

std::optional<Swipe> recognise_swipe(glm::vec2 from, glm::vec2 to, double seconds, SwipeRule rule) {
    const glm::vec2 travel = to - from;
    if (seconds < 0.0 || seconds > rule.max_seconds) return std::nullopt;
    if (std::abs(travel.x) < rule.min_distance) return std::nullopt;
    // With the default rule, 200 pixels across allow up to 100 up or down.
    if (std::abs(travel.y) > rule.max_slope * std::abs(travel.x)) return std::nullopt;
    return travel.x < 0 ? Swipe::Next : Swipe::Previous;
}

std::shared_ptr<SceneObject> swipe_control(const std::vector<UiLayerItem>& items, Swipe swipe, glm::vec2 from) {
    std::shared_ptr<SceneObject> best;
    float best_area = std::numeric_limits<float>::infinity();
    for (const auto& item : items) {
        const SceneObject& object = *item.object;
        if (object.ui->kind != UiKind::Button || !calls(object, control_call(swipe))) continue;
        const Rect* part = served_rect(object);
        // A control with no such ancestor is not tied to where the stroke began; the largest
        // finite float still beats infinity, so it serves as a last resort.
        const float area = part ? part->width * part->height : std::numeric_limits<float>::max();
        if (part && !part->contains(from.x, from.y)) continue;
        if (area < best_area && reachable(items, object)) {
            best = item.object;
            best_area = area;
        }
    }
    return best;
}

void SwipeTracker::press(glm::vec2 at, double seconds, bool on_button) {
    tracking_ = !on_button;
    from_ = at_ = at;
    since_ = seconds;
}

bool SwipeTracker::release(Engine& engine, double seconds) {
    if (!tracking_) return false;
    // Cleared before the checks below, so a second release without a new press does nothing.
    tracking_ = false;
    auto swipe = recognise_swipe(from_, at_, seconds - since_);
    if (!swipe) return false;
    auto control = swipe_control(ui_draw_order(engine), *swipe, from_);
    if (!control) return false;
    engine.input().tap(control);
    return true;
}

}  // namespace soma
