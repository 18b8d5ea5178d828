/*
 * Registers the type by name alone, with no fields or handlers.
 */
#include "viewing/pinch_zoom1.hpp"

#include "platform/script_registry.hpp"

namespace soma {

void PinchZoom1::describe(ScriptRegistry& registry) { registry.add<PinchZoom1>("PinchZoom1"); }

}  // namespace soma
