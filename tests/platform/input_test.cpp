/*
 * Checks how raw pointer and touch input turns into the values that scripts read, and the limits
 * of the random ranges. Pointer movement is cleared by end_frame(), while touches stay until they
 * are set again. The random test draws many values from a fixed seed, so a failure can be
 * repeated.
 */
#include "platform/input.hpp"

#include <gtest/gtest.h>

#include "platform/random.hpp"

namespace soma {
namespace {

// One pixel of pointer movement is 0.1 on the axes; "Mouse Y" is positive upwards while
// screen y grows downwards. The movement lasts one frame.
TEST(Input, PointerAxesScaleAndSign) {
    struct Case {
        glm::vec2 move;
        float x, y;
    };
    const Case cases[] = {{{10, 0}, 1.0f, 0.0f}, {{0, -10}, 0.0f, 1.0f}, {{-3, 4}, -0.3f, -0.4f}, {{1, 1}, 0.1f, -0.1f}};
    for (const auto& c : cases) {
        Input input;
        // Sets the starting point, so the move to c.move is also the distance travelled.
        input.pointer_down(0, 0);
        input.pointer_move(c.move.x, c.move.y);
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), c.x);
        EXPECT_FLOAT_EQ(input.axis("Mouse Y"), c.y);
        EXPECT_FLOAT_EQ(input.axis("Other"), 0.0f);
        input.end_frame();
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);
    }
    EXPECT_FLOAT_EQ(kPointerAxisPerPixel, 0.1f);
}

TEST(Input, TouchesLastUntilChanged) {
    Input input;
    input.set_touches({{{1, 2}, {3, 4}}, {{5, 6}, {0, 0}}});
    input.end_frame();
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touch(0).delta, glm::vec2(3, 4));
    EXPECT_EQ(input.touch(1).position, glm::vec2(5, 6));
    // Two touches make 0 and 1 the valid indexes; the first one past them throws.
    EXPECT_THROW(input.touch(2), std::out_of_range);
    input.set_touches({});
    EXPECT_EQ(input.touch_count(), 0);
}

TEST(Random, IntegerUpperEndExcludedFloatWithinBothEnds) {
    Random random(7);
    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        int value = random.range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen[value] = true;
        float f = random.range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // With the upper end excluded, 4 is the only value left.
    EXPECT_EQ(random.range(4, 5), 4);
    EXPECT_EQ(random.range(3.5f, 3.5f), 3.5f) << "equal ends give that value";
}

}  // namespace
}  // namespace soma
