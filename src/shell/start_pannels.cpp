/*
 * Moves a three-panel walkthrough forward, one button handler per panel, and hides it at scene
 * start once it has been completed. The current step is held nowhere but in the active flags of
 * the panels. The link between runs is a single preference, written by step3 and tested by
 * OnSceneStart.
 */
#include "shell/start_pannels.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"
#include "screens/panel_actions.hpp"
#include "shell/scene_catalogue.hpp"

namespace soma {

void StartPannels::OnSceneStart() {
    if (!engine().prefs().has_key(kFirstRunKey)) return;  // first run: as the scene saved it
    // In this scene the panels stay as the scene saved them, even when the preference exists.
    if (engine().loaded_scene_index() == SceneCatalogue::kLungs) return;
    skipStep();
}

void StartPannels::step1() {
    PlayClick(*this, Sound, ClickSound);
    step1_pannl->set_active(false);
    step2_pannel->set_active(true);
}

void StartPannels::step2() {
    PlayClick(*this, Sound, ClickSound);
    step2_pannel->set_active(false);
    step3_pannl->set_active(true);
}

void StartPannels::step3() {
    PlayClick(*this, Sound, ClickSound);
    step3_pannl->set_active(false);
    // The 0 is no "false": OnSceneStart tests only that the key exists. skipStep does not write
    // it, so a walkthrough that was only skipped is not hidden at the next start.
    engine().prefs().set_int(kFirstRunKey, 0);
}

void StartPannels::skipStep() {
    // The one tested reference here: only step 1 is checked, the other two are used as they are.
    if (!alive(step1_pannl)) return;
    step1_pannl->set_active(false);
    step2_pannel->set_active(false);
    step3_pannl->set_active(false);
}

void StartPannels::describe(ScriptRegistry& registry) {
    registry.add<StartPannels>("StartPannels")
        .field("step1_pannl", &StartPannels::step1_pannl)
        .field("step2_pannel", &StartPannels::step2_pannel)
        .field("step3_pannl", &StartPannels::step3_pannl)
        .field("Sound", &StartPannels::Sound)
        .field("ClickSound", &StartPannels::ClickSound)
        .handler("step1", &StartPannels::step1)
        .handler("step2", &StartPannels::step2)
        .handler("step3", &StartPannels::step3)
        .handler("skipStep", &StartPannels::skipStep);
}

}  // namespace soma
