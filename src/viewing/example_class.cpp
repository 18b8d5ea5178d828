/*
 * Draws two immediate-mode buttons in each GUI pass and logs a line when one reports a click;
 * without a texture it logs an error and stops before drawing.
 */
#include "viewing/example_class.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

void ExampleClass::OnImmediateGui() {
    if (!alive(btnTexture)) {
        log().error("Please assign a texture on the inspector");
        return;
    }
    ImmediateGui& gui = engine().gui();
    if (gui.button(Rect{0, 0, 100, 100}, btnTexture.lock())) log().info("Clicked the button with an image");
    // Spans x 10 to 60 and y 70 to 100, so it lies wholly inside the image button's area.
    if (gui.button(Rect{10, 70, 50, 30}, "Click")) log().info("Clicked the button with text");
}

void ExampleClass::describe(ScriptRegistry& registry) {
    registry.add<ExampleClass>("ExampleClass").field("btnTexture", &ExampleClass::btnTexture);
}

}  // namespace soma
