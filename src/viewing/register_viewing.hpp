// Registers the viewing scripts.
#pragma once

namespace soma {
class ScriptRegistry;
void register_viewing(ScriptRegistry& registry);
}  // namespace soma
