#include "viewing/pinch.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera.hpp"
#include "platform/input.hpp"

namespace soma {

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// `value + step` within [low, high] and finite: a step that is not a number leaves the value,
// a value that is not a number comes back to `low`, and an open upper limit stops at the
// largest float.
float step_within(float value, float step, float low, float high) {
    if (std::isnan(value)) value = low;
    if (std::isnan(step)) step = 0;
    double next = static_cast<double>(value) + static_cast<double>(step);
    return static_cast<float>(std::clamp(next, static_cast<double>(low), static_cast<double>(std::min(high, kLargest))));
}

}  // namespace

float pinch_value(const Input& input) {
    // In double: squaring the coordinates of far-out touches would overflow a float.
    const Touch& first = input.touch(0);
    const Touch& second = input.touch(1);
    glm::dvec2 first_now(first.position), second_now(second.position);
    glm::dvec2 first_before = first_now - glm::dvec2(first.delta);
    glm::dvec2 second_before = second_now - glm::dvec2(second.delta);
    double value = glm::length(first_before - second_before) - glm::length(first_now - second_now);
    if (std::isnan(value)) return 0;
    return static_cast<float>(std::clamp(value, -static_cast<double>(kLargest), static_cast<double>(kLargest)));
}

void zoom_camera(Camera& camera, float size_step, float fov_step, const ZoomLimits& limits) {
    if (camera.orthographic) camera.orthographic_size = step_within(camera.orthographic_size, size_step, limits.min_size, limits.max_size);
    else camera.field_of_view = step_within(camera.field_of_view, fov_step, limits.min_fov, limits.max_fov);
}

}  // namespace soma
