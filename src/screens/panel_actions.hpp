// The screen actions every screen script is written in: a panel is a SceneObject field
// that is shown or hidden; a PanelGroup is an ordered list of a script's panel fields.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/sound_source.hpp"

namespace soma {

class SceneScript;

// The panel fields an action walks, in the order it sets them.
using PanelGroup = std::vector<Ref<SceneObject>*>;

// Sets every panel of `group` once, in group order: on if it is one of `chosen`, off otherwise.
// An empty panel throws NullReference when the walk reaches it; earlier panels stay set.
void ShowOnly(const PanelGroup& group, std::initializer_list<const Ref<SceneObject>*> chosen);
// The same, with the chosen panels picked at run time (table-driven scripts).
void ShowOnly(const PanelGroup& group, const std::vector<const Ref<SceneObject>*>& chosen);
// Sets every panel of `group` off, in group order.
void HideAllPanels(const PanelGroup& group);
// Sets the active flag of the object that carries `script` off; its panels keep their flags.
void HideSelf(SceneScript& script);
// Plays `clip` once on `source` at full volume scale; throws NullReference if either is empty.
void PlayClick(SceneScript& script, const Ref<SoundSource>& source, const Ref<SoundClip>& clip);

}  // namespace soma
