/*
 * Registers the selector classes and then the stepper in the registry the caller passes in.
 */
#include "organs/register_organs.hpp"

#include "organs/description_stepper.hpp"
#include "organs/detail_selector.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void register_organs(ScriptRegistry& registry) {
    DetailSelector::describe(registry);
    DescriptionStepper::describe(registry);
}

}  // namespace soma
