#include "labels/register_labels.hpp"

#include "platform/script_registry.hpp"

namespace soma {

void register_labels(ScriptRegistry&) {}

}  // namespace soma
