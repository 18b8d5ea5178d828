// Registers the screen scripts: the small panel scripts and the system overview managers.
#pragma once

namespace soma {
class ScriptRegistry;
void register_screens(ScriptRegistry& registry);
// The system overview managers, the diseases browser and the body-and-description screen.
void register_overview_managers(ScriptRegistry& registry);
}  // namespace soma
