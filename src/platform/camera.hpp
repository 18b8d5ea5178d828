// Camera component: projection settings read and written by the zoom scripts.
#pragma once

namespace soma {

struct Camera {
    bool enabled = true;
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half the view's height in world units
    float field_of_view = 60.0f;     // vertical, in degrees
    float near_plane = 0.3f;
    float far_plane = 1000.0f;
};

}  // namespace soma
