// HelpScript: the three-step help walkthrough, opened on demand; every handler clicks first.
#pragma once

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"
#include "platform/sound_source.hpp"

namespace soma {

class ScriptRegistry;

class HelpScript : public SceneScript {
public:
    Ref<SceneObject> HelpPAnnel;  // on for the whole walk, with one step at a time
    Ref<SceneObject> Step1Pannel;
    Ref<SceneObject> Step2Pannel;
    Ref<SceneObject> Step3Pannel;
    Ref<SoundSource> Sound;
    Ref<SoundClip> ButtonClick;

    // Click; HelpPAnnel on, step 1 on; steps 2 and 3 are left as they are.
    void HelpButton();
    // Click; step 1 off, step 2 on, step 3 off.
    void Step1NextButton();
    // Click; step 1 off, step 2 off, step 3 on.
    void Step2NextButton();
    // Click; HelpPAnnel off, step 3 off; steps 1 and 2 are left as they are.
    void Step3NextButton();

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
