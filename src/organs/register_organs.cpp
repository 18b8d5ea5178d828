#include "organs/register_organs.hpp"

#include "platform/script_registry.hpp"

namespace soma {

void register_organs(ScriptRegistry&) {}

}  // namespace soma
