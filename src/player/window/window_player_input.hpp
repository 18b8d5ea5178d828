// WindowInput: turns SDL mouse, wheel and key events into the engine's input, in canvas
// pixels: a left press taps the button under it, clicks the GUI and starts the pointer; a
// drag moves the pointer, and a quick horizontal one on a detail screen turns its description;
// the wheel and +/- pinch; Escape and the arrows are keys. An ad on
// screen takes the clicks that land on it, and Escape closes a full-screen one.
#pragma once

#include <optional>

#include <SDL.h>

#include "player/window/window_swipe.hpp"
#include "render/canvas_view.hpp"

namespace soma {

class Engine;

class WindowInput {
public:
    // Feeds one event to `engine`; `view` places the canvas in the window's own coordinates
    // (those of mouse events).
    void handle(const SDL_Event& event, Engine& engine, const CanvasView& view);
    // Call once before each step: sets this frame's pinch touches, or lifts last frame's.
    void begin_frame(Engine& engine);
    // The canvas point where the held pointer went down, while it is held.
    std::optional<glm::vec2> held_point() const {
        return pointer_held_ ? std::optional<glm::vec2>(press_point_) : std::nullopt;
    }

private:
    void press(Engine& engine, glm::vec2 canvas_point, double seconds);

    bool pointer_held_ = false;
    glm::vec2 press_point_{0.0f};
    float pinch_spread_ = 0.0f;  // canvas pixels the fingers spread by in the coming frame
    bool pinch_touching_ = false;
    SwipeTracker swipe_;  // a quick horizontal stroke on a detail screen turns its description
};

}  // namespace soma
