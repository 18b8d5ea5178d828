// PinchZoom1: an empty script; its hooks do nothing.
#pragma once

#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class PinchZoom1 : public SceneScript {
public:
    // Does nothing.
    void OnSceneStart() override {}
    // Does nothing.
    void OnFrame() override {}

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
