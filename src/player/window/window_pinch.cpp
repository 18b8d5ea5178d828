/*
 * Turns one spread value into two horizontal touches placed evenly about a centre.
 */
#include "player/window/window_pinch.hpp"

#include <algorithm>

namespace soma {

std::vector<Touch> pinch_touches(glm::vec2 centre, float spread) {
    // A spread of -500 becomes -399, leaving the fingers 1 pixel apart.
    spread = std::max(spread, 1.0f - kPinchBaseDistance);
    float half_now = (kPinchBaseDistance + spread) * 0.5f;
    glm::vec2 step(spread * 0.5f, 0.0f);  // each finger moves half the spread
    return {Touch{centre - glm::vec2(half_now, 0.0f), -step}, Touch{centre + glm::vec2(half_now, 0.0f), step}};
}

}  // namespace soma
