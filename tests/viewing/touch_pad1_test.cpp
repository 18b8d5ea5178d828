// TouchPad1 beyond zooming: the model lookup, the factor and collider switched every frame,
// and the drag turns in their order and signs.
#include "viewing/touch_pad1.hpp"

#include <gtest/gtest.h>

#include "helpers/expect_vec3.hpp"
#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::TestEngine;

// A camera looking along world forward at a 2-unit model in the middle of the screen.
const char* kScene = R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10], "camera": {"fov": 60}},
    {"name": "Model", "tag": "Model", "position": [0, 1, 0], "box_collider": {"size": [2, 4, 2]},
     "scripts": [{"class": "TouchPad1"}]}]})";

const glm::vec2 kOnModel{540, 960};

constexpr float kTol = 1e-5f;

using testing::expect_near;

struct Fixture {
    TestEngine t;
    std::shared_ptr<TouchPad1> pad;
    Fixture(const char* scene = kScene) {
        t.load(0, scene);
        pad = t.script<TouchPad1>("Model", "TouchPad1");
    }
    Transform& model() { return t.object("Model")->transform; }
    Input& input() { return t.engine().input(); }
    // Moves the held pointer by pixels and runs the frame.
    void move(float dx, float dy) {
        input().pointer_move(dx, dy);
        t.frames(1);
    }
};

const std::vector<Touch> kTwoStill = {{{400, 900}, {0, 0}}, {{700, 900}, {0, 0}}};

TEST(TouchPad1, FactorAndColliderFollowTheTouchCountEveryFrame) {
    Fixture f;
    ASSERT_TRUE(alive(f.pad->model()));
    EXPECT_EQ(&f.pad->model().get(), f.t.object("Model").get());
    BoxCollider& collider = *f.t.object("Model")->box_collider;
    struct Step {
        size_t touches;
        float factor;
        bool enabled;
    };
    const Step steps[] = {{0, 5, true}, {2, 0, false}, {2, 0, false}, {1, 5, true}, {3, 5, true}, {2, 0, false}, {0, 5, true}};
    for (const auto& s : steps) {
        std::vector<Touch> touches(s.touches, Touch{{500, 500}, {0, 0}});
        f.input().set_touches(touches);
        collider.enabled = !s.enabled;  // set again every frame, whatever it was
        f.pad->rotSpeed = 99;
        f.t.frames(1);
        EXPECT_FLOAT_EQ(f.pad->rotSpeed, s.factor) << s.touches << " touches";
        EXPECT_EQ(collider.enabled, s.enabled) << s.touches << " touches";
    }
}

// With factor 5, one axis unit (10 pointer pixels) turns 5 degrees.
TEST(TouchPad1, DragTurnsAboutWorldUpThenWorldRight) {
    struct Case {
        glm::vec2 pixels;
        glm::quat turn;
    };
    const float five = glm::radians(5.0f);
    const Case cases[] = {
        {{10, 0}, glm::angleAxis(-five, kWorldUp)},    // "Mouse X" 1: -5 degrees about up
        {{0, -10}, glm::angleAxis(five, kWorldRight)},  // "Mouse Y" 1 (screen up): +5 degrees about right
        {{-20, 0}, glm::angleAxis(2 * five, kWorldUp)},
        // Both at once: the turn about up first, then about right.
        {{10, -10}, glm::angleAxis(five, kWorldRight) * glm::angleAxis(-five, kWorldUp)},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.model().local_rotation = glm::angleAxis(glm::radians(30.0f), kWorldUp);  // not the identity
        glm::quat before = f.model().local_rotation;
        f.input().pointer_down(kOnModel.x, kOnModel.y);
        f.move(c.pixels.x, c.pixels.y);
        glm::quat want = c.turn * before;
        EXPECT_NEAR(std::fabs(glm::dot(f.model().local_rotation, want)), 1.0f, 1e-6f) << c.pixels.x << ", " << c.pixels.y;
        expect_near(f.model().world_position(), {0, 1, 0});
    }
}

// The side of the model that faces the camera follows the pointer across the screen.
TEST(TouchPad1, FacingSideMovesWithTheDrag) {
    Fixture f;
    f.input().pointer_down(kOnModel.x, kOnModel.y);
    auto facing_point = [&] {  // the model's own point -1 along its forward axis, towards the camera
        return f.model().world_position() - f.model().forward();
    };
    glm::vec3 start = facing_point();
    f.move(10, 0);  // right on the screen
    EXPECT_GT(facing_point().x, start.x + 0.05f);  // the camera's right is world right
    glm::vec3 middle = facing_point();
    f.move(0, -10);  // up on the screen
    EXPECT_GT(facing_point().y, middle.y + 0.05f);
    expect_near(f.model().forward(), glm::angleAxis(glm::radians(5.0f), kWorldRight) *
                                         (glm::angleAxis(glm::radians(-5.0f), kWorldUp) * kWorldForward));
}

// The drag of a frame uses the factor that the previous frame's hook stored.
TEST(TouchPad1, AfterTwoFingersADragTurnsNothingUntilAnotherCount) {
    Fixture f;
    f.input().pointer_down(kOnModel.x, kOnModel.y);
    f.move(10, 0);
    glm::vec3 turned = f.model().forward();
    EXPECT_NEAR(turned.x, -std::sin(glm::radians(5.0f)), kTol);

    f.input().set_touches(kTwoStill);
    f.move(10, 0);  // the factor is still 5 from the frame before: this frame turns
    glm::vec3 pinched = f.model().forward();
    EXPECT_NEAR(pinched.x, -std::sin(glm::radians(10.0f)), kTol);
    for (int i = 0; i < 5; ++i) f.move(10, -10);
    expect_near(f.model().forward(), pinched);

    f.input().set_touches({});
    f.move(10, 0);  // the factor was stored 0 by the last two-finger frame
    expect_near(f.model().forward(), pinched);
    f.move(10, 0);
    EXPECT_NEAR(f.model().forward().x, -std::sin(glm::radians(15.0f)), kTol);
}

// A press while the collider is disabled starts no drag at all.
TEST(TouchPad1, PressDuringAPinchMissesTheModel) {
    Fixture f;
    f.input().set_touches(kTwoStill);
    f.t.frames(1);
    f.input().pointer_down(kOnModel.x, kOnModel.y);
    f.input().set_touches({});
    for (int i = 0; i < 3; ++i) f.move(10, 0);
    expect_near(f.model().forward(), kWorldForward);
}

TEST(TouchPad1, SceneValueOfTheFactorStandsUntilTheFirstFrame) {
    TestEngine t;
    // The model starts hidden, so its hooks wait; the factor is the scene's until the first frame hook.
    t.load(0, R"({"objects": [{"name": "Model", "tag": "Model", "active": false, "box_collider": {},
        "scripts": [{"class": "TouchPad1", "fields": {"rotSpeed": 3}}]}]})");
    auto pad = t.script<TouchPad1>("Model", "TouchPad1");
    t.frames(2);
    EXPECT_FLOAT_EQ(pad->rotSpeed, 3.0f);
    t.object("Model")->set_active(true);
    t.frames(1);
    EXPECT_FLOAT_EQ(pad->rotSpeed, 5.0f);
}

// Each missing piece is one error line in the hook that first needs it; what was set stands.
TEST(TouchPad1, MissingModelColliderOrCameraIsOneErrorLine) {
    struct Case {
        const char* name;
        const char* scene;
        size_t touches;
        float factor_after;
        const char* found;
    };
    const Case cases[] = {
        {"no tagged model", R"({"objects": [{"name": "Pad", "scripts": [{"class": "TouchPad1"}]}]})", 0, 0.0f, "'Model'"},
        {"model without collider",
         R"({"objects": [{"name": "Model", "tag": "Model", "scripts": [{"class": "TouchPad1"}]}]})", 1, 0.0f,
         "box collider"},
        {"no main camera, two fingers",
         R"({"objects": [{"name": "Model", "tag": "Model", "box_collider": {}, "scripts": [{"class": "TouchPad1"}]}]})", 2,
         0.0f, "main camera"},
    };
    for (const auto& c : cases) {
        TestEngine t;
        t.write_scene(0, c.scene);
        t.engine().input().set_touches(std::vector<Touch>(c.touches, Touch{}));
        t.engine().load_scene(0);
        t.frames(1);
        auto lines = t.log().lines();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_TRUE(lines[0].text.starts_with("NullReferenceException in TouchPad1.OnFrame")) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.found), std::string::npos) << lines[0].text;
        auto pad = t.script<TouchPad1>(t.engine().scene()->roots[0]->name(), "TouchPad1");
        EXPECT_FLOAT_EQ(pad->rotSpeed, c.factor_after) << c.name;
        t.frames(2);
        EXPECT_EQ(t.log().error_count(), 3) << c.name << ": one line a frame";
    }
}

TEST(TouchPad1, ModelIsLookedUpOnlyAtStart) {
    TestEngine t;
    t.load(0, R"({"objects": [{"name": "Model", "box_collider": {}, "scripts": [{"class": "TouchPad1"}]}]})");
    t.object("Model")->tag = "Model";
    t.log().clear();
    t.frames(1);
    EXPECT_EQ(t.log().error_count(), 1) << "the tag given later is not seen";
}

TEST(PinchZoom, MissingCameraIsOneErrorLineOnlyWithTwoFingers) {
    TestEngine t;
    t.load(0, R"({"objects": [{"name": "NoCamera", "scripts": [{"class": "PinchZoom"}]}]})");
    t.engine().input().set_touches({Touch{}});
    t.frames(3);
    EXPECT_EQ(t.log().error_count(), 0);
    t.engine().input().set_touches(kTwoStill);
    t.frames(1);
    auto lines = t.log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "NullReferenceException in PinchZoom.OnFrame (NoCamera): object 'NoCamera' has no camera component");
}

TEST(PinchZoom1, HasNoFieldsAndDoesNothing) {
    TestEngine t;
    t.load(0, R"({"objects": [{"name": "Eye", "tag": "MainCamera", "camera": {"fov": 90},
        "scripts": [{"class": "PinchZoom1"}]}]})");
    EXPECT_TRUE(t.registry().find("PinchZoom1")->fields.empty());
    t.engine().input().set_touches(kTwoStill);
    t.frames(3);
    EXPECT_FLOAT_EQ(t.object("Eye")->camera->field_of_view, 90.0f);
    EXPECT_EQ(t.log().error_count(), 0);
}

}  // namespace
}  // namespace soma
