/*
 * Draws one captioned button with an image in each GUI pass and drops the click result; describe
 * exposes the image as a field.
 */
#include "viewing/example_ibutton.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void ExampleIbutton::OnImmediateGui() { engine().gui().button(Rect{0, 0, 100, 20}, "Click me", icon.lock()); }

void ExampleIbutton::describe(ScriptRegistry& registry) {
    registry.add<ExampleIbutton>("ExampleIbutton").field("icon", &ExampleIbutton::icon);
}

}  // namespace soma
