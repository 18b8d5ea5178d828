/*
 * Registers two small scripts member by member, then passes the same registry on for the
 * table-driven classes.
 */
#include "screens/register_screens.hpp"

#include "platform/script_registry.hpp"
#include "screens/destroy_pannel.hpp"
#include "screens/hide_detail.hpp"

namespace soma {

void register_screens(ScriptRegistry& registry) {
    // The strings repeat the members' spelling exactly, so lookups by name need "DestryPannel" as
    // written.
    registry.add<DestroyPannel>("DestroyPannel").field("Pannel", &DestroyPannel::Pannel).handler("DestryPannel", &DestroyPannel::DestryPannel);
    registry.add<HideDetail>("HideDetail").field("Detail", &HideDetail::Detail).handler("Hide_Detail", &HideDetail::Hide_Detail);
    register_overview_managers(registry);
}

}  // namespace soma
