// Sound: the mute toggle, a pair of buttons that swap and set the master volume for the run.
#pragma once

#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class Sound : public SceneScript {
public:
    Ref<SceneObject> SoundOnButton;   // on show while sound plays
    Ref<SceneObject> SoundOffButton;  // on show while muted

    // Shows SoundOffButton, hides SoundOnButton, then mutes (master volume 0); no click.
    void SoundOn();
    // Hides SoundOffButton, shows SoundOnButton, then unmutes (master volume 1); no click.
    void SoundOff();

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
