// The pinch a mouse wheel or the +/- keys stand for: two touches that move apart or together.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/input.hpp"

namespace soma {

// How far apart the two simulated fingers are before they move, in canvas pixels.
inline constexpr float kPinchBaseDistance = 400.0f;
// How much one wheel notch or key press spreads (or closes) them, in canvas pixels.
inline constexpr float kPinchStep = 12.0f;

// Two touches side by side around `centre` whose distance grew by `spread` in this frame
// (negative: they came together), with their movement since the last frame. `spread` is
// kept above -kPinchBaseDistance so the fingers never cross.
std::vector<Touch> pinch_touches(glm::vec2 centre, float spread);

}  // namespace soma
