#include "ads/register_ads.hpp"
#include "ads/share.hpp"
#include "ads/share_settings.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void register_share(ScriptRegistry& registry) {
    Share::describe(registry);
    registry.add_process_reset(&Share::reset_handles);
    // The settings are read again from the same file on their next use.
    registry.add_process_reset([] { use_share_settings_file(share_settings_file()); });
}

}  // namespace soma
