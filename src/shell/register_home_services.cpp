/*
 * Passes one registry through the describe functions of six home-screen script types in a fixed
 * order. Sound and StartPannels enter their names, fields and handlers this way, and
 * register_shell calls it as its last step.
 */
#include "platform/script_registry.hpp"
#include "shell/exit_script.hpp"
#include "shell/help_script.hpp"
#include "shell/language_choice.hpp"
#include "shell/new_behaviour_script.hpp"
#include "shell/register_shell.hpp"
#include "shell/sound.hpp"
#include "shell/start_pannels.hpp"

namespace soma {

void register_home_services(ScriptRegistry& registry) {
    ExitScript::describe(registry);
    Sound::describe(registry);
    StartPannels::describe(registry);
    HelpScript::describe(registry);
    NewBehaviourScript::describe(registry);
    LanguageChoice::describe(registry);
}

}  // namespace soma
