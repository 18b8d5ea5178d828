// TransformFunctions: two immediate-mode buttons move the object forward and backward; the
// left and right arrow keys turn it while held.
#pragma once

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class TransformFunctions : public SceneScript {
public:
    float moveSpeed = 10.0f;  // distance per second of frame time, per click
    float turnSpeed = 50.0f;  // degrees per second while an arrow key is held
    Ref<ImageAsset> btnTexture;  // image of the forward button
    Ref<ImageAsset> icon;        // image beside the text of the backward button

    // Forward button (0, 0, 100 x 100) then backward button (0, 0, 100 x 20); each click moves
    // the object along its own forward axis by +/- moveSpeed x frame time. Empty images draw none.
    void OnImmediateGui() override;
    // Left arrow turns about the own up axis by -turnSpeed x frame time degrees, then right by +.
    void OnFrame() override;

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
