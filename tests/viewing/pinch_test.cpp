// The pinch and the zoom it drives keep the camera finite whatever the touches and steps.
#include "viewing/pinch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/camera.hpp"
#include "platform/input.hpp"

namespace soma {
namespace {

// Feeds extreme touches and zoom steps straight into pinch_value and zoom_camera, with no engine
// or scene. The first test picks coordinates whose squares or differences overflow a float. The
// second runs a bare Camera through a table of infinite, NaN and huge steps and compares the
// stored value with an exact result.
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

TEST(Pinch, FarOutTouchesGiveAFiniteValue) {
    Input input;
    // Each move equals its finger's x, so both fingers come from x = 0: the previous distance is 0
    // and the current one 2e20, whose square exceeds a float.
    input.set_touches({{{-1e20f, 960}, {-1e20f, 0}}, {{1e20f, 960}, {1e20f, 0}}});
    float value = pinch_value(input);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_LT(value, 0) << "spreading fingers zoom in";
    input.set_touches({{{-3e38f, 0}, {3e38f, 0}}, {{3e38f, 0}, {-3e38f, 0}}});
    EXPECT_TRUE(std::isfinite(pinch_value(input)));
}

TEST(Pinch, TheZoomStaysFiniteAndInItsLimitsWhateverTheStep) {
    struct Case {
        bool orthographic;
        float start;
        float step;
        ZoomLimits limits;
        float expected;
    };
    // A NaN step keeps the start value, while a NaN start counts as the lower limit: 17 + 1 = 18.
    const Case cases[] = {
        {false, 40, -1e30f, kPinchZoomLimits, 17},  {false, 40, kInf, kPinchZoomLimits, 60},
        {false, 40, -kInf, kTouchPadLimits, 17},    {false, 40, kNaN, kPinchZoomLimits, 40},
        {false, kNaN, 1, kPinchZoomLimits, 18},     {true, 2, kInf, kPinchZoomLimits, std::numeric_limits<float>::max()},
        {true, 2, 3e38f, kPinchZoomLimits, 3e38f},  {true, 3e38f, 3e38f, kPinchZoomLimits, std::numeric_limits<float>::max()},
        {true, 2, kNaN, kTouchPadLimits, 2},        {true, 2, -kInf, kTouchPadLimits, 0.5f},
    };
    for (const auto& c : cases) {
        Camera camera;
        camera.orthographic = c.orthographic;
        (c.orthographic ? camera.orthographic_size : camera.field_of_view) = c.start;
        zoom_camera(camera, c.step, c.step, c.limits);
        float got = c.orthographic ? camera.orthographic_size : camera.field_of_view;
        EXPECT_TRUE(std::isfinite(got)) << c.start << " + " << c.step;
        EXPECT_FLOAT_EQ(got, c.expected) << c.start << " + " << c.step;
    }
}

}  // namespace
}  // namespace soma
