// The stepper with a reference missing: it says so once per press, not once a frame.
#include "organs/description_stepper.hpp"

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::TestEngine;

TEST(DescriptionStepper, AMissingReferenceIsAnErrorOnlyWhenPressed) {
    TestEngine t;
    t.load(0, R"({"objects": [{"name": "Grid", "scripts": [{"class": "DescriptionStepper"}]}]})");
    t.frames(5);
    EXPECT_EQ(t.log().error_count(), 0);
    t.call("Grid", "DescriptionStepper", "Next");
    EXPECT_EQ(t.log().error_count(), 1);
    t.call("Grid", "DescriptionStepper", "Previous");
    EXPECT_EQ(t.log().error_count(), 2);
}

}  // namespace
}  // namespace soma
