#include "shell/register_shell.hpp"

#include "platform/script_registry.hpp"

namespace soma {

void register_home_services(ScriptRegistry&) {}

}  // namespace soma
