#include "shell/exit_script.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"
#include "shell/scene_catalogue.hpp"

namespace soma {

void ExitScript::OnFrame() {
    // Held, not pressed: while the key stays down the panel is set on in every frame.
    if (!engine().input().key_held(Key::Escape)) return;
    if (engine().loaded_scene_index() == SceneCatalogue::kHome) ExitPannel->set_active(true);
}

void ExitScript::ExitYes() { engine().quit(); }

void ExitScript::ExitNo() { ExitPannel->set_active(false); }

void ExitScript::describe(ScriptRegistry& registry) {
    registry.add<ExitScript>("ExitScript")
        .field("ExitPannel", &ExitScript::ExitPannel)
        .handler("ExitYes", &ExitScript::ExitYes)
        .handler("ExitNo", &ExitScript::ExitNo);
}

}  // namespace soma
