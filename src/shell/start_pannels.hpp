// StartPannels: the three-step first-run walkthrough, hidden at start once it was stepped
// through (the "FirstRun" preference), except in scene 4.
#pragma once

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"
#include "platform/sound_source.hpp"

namespace soma {

class ScriptRegistry;

class StartPannels : public SceneScript {
public:
    // The preference that step3 writes; only its presence is ever tested.
    static constexpr const char* kFirstRunKey = "FirstRun";

    Ref<SceneObject> step1_pannl;
    Ref<SceneObject> step2_pannel;
    Ref<SceneObject> step3_pannl;
    Ref<SoundSource> Sound;
    Ref<SoundClip> ClickSound;

    // Hides the walkthrough (skipStep) when "FirstRun" exists and this is not scene 4.
    void OnSceneStart() override;
    // Click; step 1 off, step 2 on.
    void step1();
    // Click; step 2 off, step 3 on.
    void step2();
    // Click; step 3 off, then writes 0 under "FirstRun".
    void step3();
    // No click: when step1_pannl is live, sets the three steps off in order; writes nothing.
    void skipStep();

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
