// Registers every script class of the application.
#pragma once

namespace soma {
class ScriptRegistry;
void register_all_scripts(ScriptRegistry& registry);
}  // namespace soma
