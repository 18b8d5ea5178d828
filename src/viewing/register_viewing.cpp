/*
 * Runs the describe functions of the seven viewing scripts on one registry, entering each under
 * its class name. None registers a handler: those with behaviour act through overridden frame, GUI
 * or drag hooks, and PinchZoom1 has no fields either.
 */
#include "viewing/register_viewing.hpp"

#include "platform/script_registry.hpp"
#include "viewing/example_class.hpp"
#include "viewing/example_ibutton.hpp"
#include "viewing/patrol_behavior_tower.hpp"
#include "viewing/pinch_zoom.hpp"
#include "viewing/pinch_zoom1.hpp"
#include "viewing/touch_pad1.hpp"
#include "viewing/transform_functions.hpp"

namespace soma {

void register_viewing(ScriptRegistry& registry) {
    PinchZoom::describe(registry);
    TouchPad1::describe(registry);
    PinchZoom1::describe(registry);
    TransformFunctions::describe(registry);
    ExampleClass::describe(registry);
    ExampleIbutton::describe(registry);
    PatrolBehaviorTower::describe(registry);
}

}  // namespace soma
