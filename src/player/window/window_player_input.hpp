// WindowInput: turns SDL mouse, wheel and key events into the engine's input, in canvas
// pixels: a left press taps the button under it, clicks the GUI and starts the pointer; a
// drag moves the pointer; the wheel and +/- pinch; Escape and the arrows are keys. An ad on
// screen takes the clicks that land on it, and Escape closes a full-screen one.
#pragma once

#include <SDL.h>

#include "player/window/window_canvas_view.hpp"

namespace soma {

class Engine;

class WindowInput {
public:
    // Feeds one event to `engine`; `view` places the canvas in the window's own coordinates
    // (those of mouse events).
    void handle(const SDL_Event& event, Engine& engine, const CanvasView& view);
    // Call once before each step: sets this frame's pinch touches, or lifts last frame's.
    void begin_frame(Engine& engine);

private:
    void press(Engine& engine, glm::vec2 canvas_point);

    bool pointer_held_ = false;
    float pinch_spread_ = 0.0f;  // canvas pixels the fingers spread by in the coming frame
    bool pinch_touching_ = false;
};

}  // namespace soma
