#include "ads/register_ads.hpp"

#include "platform/script_registry.hpp"

namespace soma {

void register_ads(ScriptRegistry&) {}

}  // namespace soma
