// What a host needs to sleep: a fingerprint of everything a frame would draw, and the time
// until the engine next has something due on its own.
#pragma once

#include <cstdint>
#include <optional>

namespace soma {

class Engine;

// A hash of what a frontend draws: the loaded scene, every object's active flag, transform,
// camera, mesh and UI element, the immediate-mode GUI's draw list and the ads on screen. Equal
// values mean a redraw would show the same picture (input state such as a held pointer aside).
std::uint64_t visible_state(const Engine& engine);

// Seconds of frame time until the engine next has work of its own: a due CallLater, an ad
// load answered, a scene load waiting (0); nullopt when nothing is scheduled. Scripts that
// move things every frame show up as a changing visible_state instead.
std::optional<double> next_due_in(const Engine& engine);

}  // namespace soma
