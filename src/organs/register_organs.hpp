// Registers the organs scripts.
#pragma once

namespace soma {
class ScriptRegistry;
void register_organs(ScriptRegistry& registry);
}  // namespace soma
