/*
 * Moves its object by GUI buttons and turns it by arrow keys, both scaled by frame time. The two
 * meet in the object's transform: steps follow its own forward axis, so each turn changes where
 * the next click leads.
 */
#include "viewing/transform_functions.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void TransformFunctions::OnImmediateGui() {
    ImmediateGui& gui = engine().gui();
    Transform& transform = object().transform;
    float dt = engine().clock().delta_time();
    // A click is one step, not continuous motion: at moveSpeed 10 and a frame of 0.02 s it moves
    // 0.2 units.
    if (gui.button(Rect{0, 0, 100, 100}, btnTexture.lock())) transform.translate_local(kWorldForward * (moveSpeed * dt));
    if (gui.button(Rect{0, 0, 100, 20}, "Click me", icon.lock()))
        transform.translate_local(kWorldForward * -(moveSpeed * dt));
}

void TransformFunctions::OnFrame() {
    const Input& input = engine().input();
    Transform& transform = object().transform;
    float dt = engine().clock().delta_time();
    // The two keys are tested separately, so holding both turns by equal and opposite angles that
    // cancel out.
    if (input.key_held(Key::Left)) transform.rotate_local(kWorldUp, -(turnSpeed * dt));
    if (input.key_held(Key::Right)) transform.rotate_local(kWorldUp, turnSpeed * dt);
}

void TransformFunctions::describe(ScriptRegistry& registry) {
    registry.add<TransformFunctions>("TransformFunctions")
        .field("moveSpeed", &TransformFunctions::moveSpeed)
        .field("turnSpeed", &TransformFunctions::turnSpeed)
        .field("btnTexture", &TransformFunctions::btnTexture)
        .field("icon", &TransformFunctions::icon);
}

}  // namespace soma
