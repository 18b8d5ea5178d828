/*
 * Shares touch input between zooming the main camera and turning the object. OnFrame picks the
 * mode from the touch count and leaves it in rotSpeed and the model's collider, and OnPointerDrag
 * only reads rotSpeed. The collider belongs to the object found by tag at scene start, while the
 * rotation acts on the script's own object.
 */
#include "viewing/touch_pad1.hpp"

#include "platform/engine.hpp"
#include "platform/pointer_pick.hpp"
#include "platform/required_component.hpp"
#include "platform/script_registry.hpp"
#include "viewing/pinch.hpp"

namespace soma {

namespace {
constexpr float kDragFactor = 5.0f;
constexpr float kDegreesToRadians = 0.017453292f;  // pi / 180 in single precision
}  // namespace

void TouchPad1::OnSceneStart() {
    Model = Ref<SceneObject>(engine().find_with_tag("Model"));
    Model.set_label("Model");
}

void TouchPad1::OnFrame() {
    const Input& input = engine().input();
    if (input.touch_count() == 2) {
        // With a factor of 0 a drag handled in this mode turns by zero degrees, so a pinch does
        // not spin the object as well.
        rotSpeed = 0.0f;
        required(Model->box_collider, *Model, "box collider").enabled = false;
        float pinch = pinch_value(input);
        Camera& camera = main_camera(engine());
        // The orthographic step is per second of frame time; the perspective step is not.
        float size_step = pinch * orthoZoomSpeed * engine().clock().delta_time();
        zoom_camera(camera, size_step, pinch * perspectiveZoomSpeed, kTouchPadLimits);
    } else {
        required(Model->box_collider, *Model, "box collider").enabled = true;
        // Written on each frame without a pinch, so a rotSpeed saved in the scene does not last
        // past the first frame.
        rotSpeed = kDragFactor;
    }
}

void TouchPad1::OnPointerDrag() {
    const Input& input = engine().input();
    float h = input.axis("Mouse X");
    float v = input.axis("Mouse Y");
    Transform& transform = object().transform;
    // The factor gives degrees, converted here to radians: an axis value of 2 at factor 5 is 10
    // degrees, or about -0.175 radians after the sign change.
    transform.rotate_about_world_axis(kWorldUp, (h * rotSpeed) * -kDegreesToRadians);
    transform.rotate_about_world_axis(kWorldRight, (v * rotSpeed) * kDegreesToRadians);
}

void TouchPad1::describe(ScriptRegistry& registry) {
    registry.add<TouchPad1>("TouchPad1")
        .field("perspectiveZoomSpeed", &TouchPad1::perspectiveZoomSpeed)
        .field("orthoZoomSpeed", &TouchPad1::orthoZoomSpeed)
        .field("rotSpeed", &TouchPad1::rotSpeed);
}

}  // namespace soma
