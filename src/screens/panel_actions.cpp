/*
 * Switches panels on and off and plays the click for the screen scripts; the list form of ShowOnly
 * forwards to the vector form, so one loop holds the rule.
 */
#include "screens/panel_actions.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/scene_script.hpp"

namespace soma {

void ShowOnly(const PanelGroup& group, std::initializer_list<const Ref<SceneObject>*> chosen) {
    ShowOnly(group, std::vector<const Ref<SceneObject>*>(chosen));
}

void ShowOnly(const PanelGroup& group, const std::vector<const Ref<SceneObject>*>& chosen) {
    for (Ref<SceneObject>* panel : group) {
        // Matches by the field's address, not the object it refers to; a chosen panel outside the
        // group is left untouched.
        bool on = std::find(chosen.begin(), chosen.end(), panel) != chosen.end();
        panel->get().set_active(on);
    }
}

void HideAllPanels(const PanelGroup& group) {
    for (Ref<SceneObject>* panel : group) panel->get().set_active(false);
}

void HideSelf(SceneScript& script) { script.object().set_active(false); }

void PlayClick(SceneScript& script, const Ref<SoundSource>& source, const Ref<SoundClip>& clip) {
    SoundSource& emitter = source.get();
    script.engine().audio().play_once(emitter, clip.get(), 1.0f);
}

}  // namespace soma
