#include "viewing/pinch.hpp"

#include <algorithm>

#include "platform/camera.hpp"
#include "platform/input.hpp"

namespace soma {

float pinch_value(const Input& input) {
    const Touch& first = input.touch(0);
    const Touch& second = input.touch(1);
    glm::vec2 first_before = first.position - first.delta;
    glm::vec2 second_before = second.position - second.delta;
    return glm::length(first_before - second_before) - glm::length(first.position - second.position);
}

void zoom_camera(Camera& camera, float size_step, float fov_step, const ZoomLimits& limits) {
    if (camera.orthographic) {
        camera.orthographic_size += size_step;
        camera.orthographic_size = std::min(std::max(camera.orthographic_size, limits.min_size), limits.max_size);
    } else {
        camera.field_of_view = std::clamp(camera.field_of_view + fov_step, limits.min_fov, limits.max_fov);
    }
}

}  // namespace soma
