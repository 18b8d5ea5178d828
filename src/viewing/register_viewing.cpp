#include "viewing/register_viewing.hpp"

#include "platform/script_registry.hpp"

namespace soma {

void register_viewing(ScriptRegistry&) {}

}  // namespace soma
