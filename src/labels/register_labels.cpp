/*
 * Hands the registry to LabelMenu, which registers a class per table.
 */
#include "labels/register_labels.hpp"

#include "labels/label_menu.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void register_labels(ScriptRegistry& registry) { LabelMenu::describe(registry); }

}  // namespace soma
