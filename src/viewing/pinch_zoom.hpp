// PinchZoom: zooms the camera of its own object with a two-finger pinch.
#pragma once

#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class PinchZoom : public SceneScript {
public:
    float perspectiveZoomSpeed = 0.1f;  // degrees of field of view per pixel of pinch
    float orthoZoomSpeed = 0.1f;        // units of orthographic size per pixel of pinch

    // With exactly two touches: zooms its own camera (size at least 0.1; field of view 17 to 60).
    // A missing camera component is a null reference.
    void OnFrame() override;

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
