// The pinch that the wheel and +/- stand for, read back the way the zoom scripts read it.
#include "player/window/window_pinch.hpp"

#include <gtest/gtest.h>

namespace soma {
namespace {

// The zoom scripts' pinch value: previous distance minus current distance.
float pinch_value(const std::vector<Touch>& t) {
    float before = glm::distance(t[0].position - t[0].delta, t[1].position - t[1].delta);
    float now = glm::distance(t[0].position, t[1].position);
    return before - now;
}

TEST(Pinch, TwoTouchesWhosePinchValueIsMinusTheSpread) {
    glm::vec2 centre(540, 960);
    struct Case {
        float spread, pinch;
    };
    const Case cases[] = {
        {kPinchStep, -kPinchStep},      // wheel up / '+': fingers apart, zoom in
        {-kPinchStep, kPinchStep},      // wheel down / '-': together, zoom out
        {3 * kPinchStep, -3 * kPinchStep},
        {0, 0},
        {-10 * kPinchBaseDistance, kPinchBaseDistance - 1},  // never crossing over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spread);
        auto touches = pinch_touches(centre, c.spread);
        ASSERT_EQ(touches.size(), 2u);
        EXPECT_NEAR(pinch_value(touches), c.pinch, 1e-3f);
        EXPECT_EQ((touches[0].position + touches[1].position) * 0.5f, centre);  // around the centre
        EXPECT_LT(touches[0].position.x, touches[1].position.x);
    }
}

}  // namespace
}  // namespace soma
