// Registers the application shell: navigation, the home-screen services and the launcher grid.
#pragma once

namespace soma {
class ScriptRegistry;
void register_shell(ScriptRegistry& registry);
// ExitScript, Sound, StartPannels, HelpScript and the launcher grid.
void register_home_services(ScriptRegistry& registry);
}  // namespace soma
