/*
 * Registers one script class per overview table; a table that fails its check throws, leaving the
 * later ones unregistered.
 */
#include "platform/script_registry.hpp"
#include "screens/overview_classes.hpp"
#include "screens/register_screens.hpp"

namespace soma {

void register_overview_managers(ScriptRegistry& registry) {
    for (const auto& description : overview_classes()) OverviewManager::describe(registry, description);
}

}  // namespace soma
