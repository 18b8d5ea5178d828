#include "screens/register_screens.hpp"

#include "platform/script_registry.hpp"

namespace soma {

void register_overview_managers(ScriptRegistry&) {}

}  // namespace soma
