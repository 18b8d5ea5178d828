// Registers the labels scripts.
#pragma once

namespace soma {
class ScriptRegistry;
void register_labels(ScriptRegistry& registry);
}  // namespace soma
