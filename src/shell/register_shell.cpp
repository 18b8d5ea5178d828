/*
 * Enters the shell's scripts into one registry: LevelManager through its describe, startScript
 * directly here, then the home-screen group.
 */
#include "shell/register_shell.hpp"

#include "platform/script_registry.hpp"
#include "shell/level_manager.hpp"
#include "shell/start_script.hpp"

namespace soma {

void register_shell(ScriptRegistry& registry) {
    LevelManager::describe(registry);
    registry.add<startScript>("startScript").handler("StartButton", &startScript::StartButton);
    register_home_services(registry);
}

}  // namespace soma
