#include "ads/register_ads.hpp"
#include "ads/share.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void register_share(ScriptRegistry& registry) { Share::describe(registry); }

}  // namespace soma
