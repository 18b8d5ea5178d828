/*
 * Turns a two-finger pinch into a zoom step for the camera on the script's own object, scaled by
 * the two speed fields.
 */
#include "viewing/pinch_zoom.hpp"

#include "platform/engine.hpp"
#include "platform/required_component.hpp"
#include "platform/script_registry.hpp"
#include "viewing/pinch.hpp"

namespace soma {

void PinchZoom::OnFrame() {
    const Input& input = engine().input();
    // Has to come before pinch_value, which throws with fewer than two touches.
    if (input.touch_count() != 2) return;
    float pinch = pinch_value(input);
    Camera& camera = required(object().camera, object(), "camera");
    // zoom_camera applies just one of the two steps, by projection: a pinch of 20 pixels at speed
    // 0.1 widens the field of view from 40 to 42 degrees.
    zoom_camera(camera, pinch * orthoZoomSpeed, pinch * perspectiveZoomSpeed, kPinchZoomLimits);
}

void PinchZoom::describe(ScriptRegistry& registry) {
    registry.add<PinchZoom>("PinchZoom")
        .field("perspectiveZoomSpeed", &PinchZoom::perspectiveZoomSpeed)
        .field("orthoZoomSpeed", &PinchZoom::orthoZoomSpeed);
}

}  // namespace soma
