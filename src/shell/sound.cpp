/*
 * Swaps two buttons and sets the master volume to match, so the button on show tells the current
 * state. SoundOn is the handler that mutes and SoundOff the one that restores full volume. Neither
 * reads the state first, so a repeated call changes nothing.
 */
#include "shell/sound.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void Sound::SoundOn() {
    SoundOffButton->set_active(true);
    SoundOnButton->set_active(false);
    engine().audio().set_master_volume(0.0f);
}

void Sound::SoundOff() {
    SoundOffButton->set_active(false);
    SoundOnButton->set_active(true);
    engine().audio().set_master_volume(1.0f);
}

void Sound::describe(ScriptRegistry& registry) {
    registry.add<Sound>("Sound")
        .field("SoundOnButton", &Sound::SoundOnButton)
        .field("SoundOffButton", &Sound::SoundOffButton)
        .handler("SoundOn", &Sound::SoundOn)
        .handler("SoundOff", &Sound::SoundOff);
}

}  // namespace soma
