// ExitScript: the exit confirmation that the back key opens in the home scene.
#pragma once

#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class ExitScript : public SceneScript {
public:
    Ref<SceneObject> ExitPannel;

    // Every frame the back key is held in scene 0: sets ExitPannel on (again).
    void OnFrame() override;
    // Ends the application; no click.
    void ExitYes();
    // Sets ExitPannel off; no click.
    void ExitNo();

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
