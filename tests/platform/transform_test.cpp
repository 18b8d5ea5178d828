#include "platform/transform.hpp"

#include <gtest/gtest.h>

#include "helpers/expect_vec3.hpp"
#include "platform/scene_object.hpp"

namespace soma {
namespace {

constexpr float kTol = 1e-5f;

using testing::expect_near;

// The signs of world space: a positive turn about up brings forward to the right, a positive
// turn about right brings it down.
TEST(Transform, WorldAxisTurnsFollowTheSignsOfWorldSpace) {
    struct Case {
        glm::vec3 axis;
        float degrees;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {kWorldUp, 90.0f, kWorldRight},
        {kWorldUp, -90.0f, -kWorldRight},
        {kWorldRight, 90.0f, -kWorldUp},
        {kWorldRight, -90.0f, kWorldUp},
    };
    for (const auto& c : cases) {
        Transform t;
        t.local_position = {3.0f, -2.0f, 7.0f};
        t.rotate_about_world_axis(c.axis, glm::radians(c.degrees));
        expect_near(t.forward(), c.forward);
        expect_near(t.world_position(), {3.0f, -2.0f, 7.0f});  // turns through its own position
    }
}

TEST(Transform, WorldAxisTurnIsAboutTheWorldAxisNotTheOwnOne) {
    Transform t;
    t.rotate_about_world_axis(kWorldUp, glm::radians(90.0f));  // forward is now world right
    t.rotate_about_world_axis(kWorldRight, glm::radians(90.0f));
    // Forward lies on the world right axis, so a turn about it leaves forward where it is.
    expect_near(t.forward(), kWorldRight);
    expect_near(t.up(), kWorldForward);
}

TEST(Transform, LocalTurnIsAboutTheOwnUpAxis) {
    Transform t;
    t.rotate_about_world_axis(kWorldRight, glm::radians(-90.0f));  // looks straight up; own up is world back
    t.rotate_local(kWorldUp, 90.0f);
    expect_near(t.forward(), kWorldRight);  // towards its own right, which stayed world right
    expect_near(t.up(), -kWorldForward);
}

TEST(Transform, LocalTranslationMovesAlongTheOwnAxes) {
    Transform t;
    t.local_position = {1.0f, 0.0f, 0.0f};
    t.rotate_local(kWorldUp, 90.0f);
    t.translate_local(kWorldForward * 2.0f);
    expect_near(t.world_position(), {3.0f, 0.0f, 0.0f});
    expect_near(t.forward(), kWorldRight);  // orientation unchanged by the move
}

TEST(Transform, LookInDirectionKeepsWorldUpAsReference) {
    const glm::vec3 directions[] = {{0, 0, 5}, {3, 0, 0}, {-1, 0, -1}, {4, 3, 0}, {0, -2, 1}};
    for (glm::vec3 direction : directions) {
        Transform t;
        t.look_in_direction(direction);
        expect_near(t.forward(), glm::normalize(direction));
        EXPECT_NEAR(t.right().y, 0.0f, kTol) << "right stays level";
        EXPECT_GT(t.up().y, 0.0f) << "up stays on the side of world up";
    }
}

TEST(Transform, LookInDirectionStraightUpOrDownAndZero) {
    Transform t;
    t.look_in_direction({0, 2, 0});
    expect_near(t.forward(), kWorldUp);
    t.look_in_direction({0, -2, 0});
    expect_near(t.forward(), -kWorldUp);
    glm::quat before = t.local_rotation;
    t.look_in_direction({0, 0, 0});
    EXPECT_EQ(t.local_rotation, before);
}

TEST(Transform, WorldValuesGoThroughTheParent) {
    auto root = std::make_shared<SceneObject>("Root");
    root->transform.local_position = {10.0f, 0.0f, 0.0f};
    root->transform.rotate_local(kWorldUp, 90.0f);
    auto child = root->add_child("Child");
    child->transform.local_position = {0.0f, 0.0f, 1.0f};
    expect_near(child->transform.world_position(), {11.0f, 0.0f, 0.0f});
    expect_near(child->transform.forward(), kWorldRight);

    child->transform.rotate_about_world_axis(kWorldUp, glm::radians(-90.0f));
    expect_near(child->transform.forward(), kWorldForward);
    expect_near(child->transform.world_position(), {11.0f, 0.0f, 0.0f});
    child->transform.set_world_position({11.0f, 5.0f, 0.0f});
    expect_near(child->transform.world_position(), {11.0f, 5.0f, 0.0f});
}

}  // namespace
}  // namespace soma
