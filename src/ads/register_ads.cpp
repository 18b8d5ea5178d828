/*
 * Registers the two ad scripts and has a process reset empty the single-instance handle again.
 */
#include "ads/register_ads.hpp"

#include "ads/admanager.hpp"
#include "ads/banner.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void register_ads(ScriptRegistry& registry) {
    Admanager::describe(registry);
    registry.add_process_reset(&Admanager::reset_instance);
    registry.add<Banner>("Banner").handler("awake", &Banner::awake);
}

}  // namespace soma
