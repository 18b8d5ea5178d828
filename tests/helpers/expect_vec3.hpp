// Expects two vectors to agree component by component within a tolerance.
#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace soma::testing {

inline constexpr float kVecTolerance = 1e-5f;

inline void expect_near(glm::vec3 found, glm::vec3 want, float tolerance = kVecTolerance) {
    EXPECT_NEAR(found.x, want.x, tolerance);
    EXPECT_NEAR(found.y, want.y, tolerance);
    EXPECT_NEAR(found.z, want.z, tolerance);
}

}  // namespace soma::testing
