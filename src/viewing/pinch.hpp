// The two-finger pinch shared by the zoom scripts: its value and how it changes a camera.
#pragma once

#include <limits>

namespace soma {

class Input;
struct Camera;

// With two touches down: the distance between their previous positions (position minus
// movement) minus the distance between their current ones, in pixels. Positive when the
// fingers close (zoom out), negative when they spread (zoom in); always finite. Throws
// std::out_of_range with fewer than two touches.
float pinch_value(const Input& input);

// The limits a zoom script keeps its camera in.
struct ZoomLimits {
    float min_size;
    float max_size;
    float min_fov;
    float max_fov;
};

inline constexpr ZoomLimits kPinchZoomLimits{0.1f, std::numeric_limits<float>::infinity(), 17.0f, 60.0f};
inline constexpr ZoomLimits kTouchPadLimits{0.5f, 6.0f, 17.0f, 60.0f};

// Adds `size_step` to the orthographic size of an orthographic camera, else `fov_step` to the
// field of view, then brings the changed value into `limits`; the value stays finite whatever
// the steps (an infinite step stops at the limit, one that is not a number is ignored).
void zoom_camera(Camera& camera, float size_step, float fov_step, const ZoomLimits& limits);

}  // namespace soma
