/*
 * Turns pointer events into presses, taps and axis movement. A press restarts the travel count,
 * moves add to it, and the release compares it with the tap limit. The take functions empty what
 * they return.
 */
#include "platform/input.hpp"

#include <utility>

namespace soma {

void Input::pointer_down(float x, float y) {
    pointer_held_ = true;
    pointer_position_ = {x, y};
    pointer_press_ = pointer_position_;
    pointer_travel_ = 0.0f;
}

void Input::pointer_move(float dx, float dy) {
    pointer_delta_ += glm::vec2(dx, dy);
    pointer_travel_ += glm::length(glm::vec2(dx, dy));
}

void Input::pointer_up() {
    // Travel is path length, not distance: 8 pixels right and 8 back make 16, over the limit of
    // 12, so no tap.
    if (pointer_held_ && pointer_travel_ <= kTapTravel) pointer_tap_ = pointer_position_;
    pointer_held_ = false;
}

float Input::axis(std::string_view name) const {
    // Screen y grows downwards; the vertical axis is positive upwards.
    if (name == "Mouse X") return pointer_delta_.x * kPointerAxisPerPixel;
    // Moving 10 pixels down gives -1.
    if (name == "Mouse Y") return -pointer_delta_.y * kPointerAxisPerPixel;
    return 0.0f;
}

std::optional<glm::vec2> Input::take_pointer_press() {
    auto press = pointer_press_;
    pointer_press_.reset();
    return press;
}

std::optional<glm::vec2> Input::take_pointer_tap() {
    auto tap = pointer_tap_;
    pointer_tap_.reset();
    return tap;
}

std::vector<std::weak_ptr<SceneObject>> Input::take_taps() { return std::exchange(taps_, {}); }

std::vector<glm::vec2> Input::take_gui_clicks() { return std::exchange(gui_clicks_, {}); }

}  // namespace soma
