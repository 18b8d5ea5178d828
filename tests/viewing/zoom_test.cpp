// PinchZoom and TouchPad1 zooming: the pinch value, the two rules, their limits and the frame time.
#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"
#include "platform/pointer_pick.hpp"
#include "viewing/pinch.hpp"
#include "viewing/pinch_zoom.hpp"
#include "viewing/touch_pad1.hpp"

namespace soma {
namespace {

using testing::TestEngine;

enum class Script { PinchZoom, TouchPad1 };

// PinchZoom sits on the camera; TouchPad1 sits on the model and zooms the main camera.
std::string zoom_scene(Script script, bool orthographic, float value) {
    std::string camera = orthographic ? R"({"orthographic": true, "size": )" + std::to_string(value) + "}"
                                      : R"({"fov": )" + std::to_string(value) + "}";
    std::string on_camera = script == Script::PinchZoom ? R"(, "scripts": [{"class": "PinchZoom"}])" : "";
    std::string on_model = script == Script::TouchPad1 ? R"(, "scripts": [{"class": "TouchPad1"}])" : "";
    return R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10], "camera": )" + camera + on_camera + R"(},
        {"name": "Model", "tag": "Model", "box_collider": {"size": [2, 2, 2]})" + on_model + "}]}";
}

// Two fingers 200 pixels apart on a line; `closing` pixels of pinch value this frame (each
// finger moved closing/2 towards the other; negative spreads them).
std::vector<Touch> fingers(float closing) {
    return {{{440, 960}, {closing / 2, 0}}, {{640, 960}, {-closing / 2, 0}}};
}

Camera& camera(TestEngine& t) { return *t.object("Eye")->camera; }

TEST(PinchValue, PreviousDistanceMinusCurrentDistance) {
    struct Case {
        std::vector<Touch> touches;
        float value;
    };
    const Case cases[] = {
        {fingers(20), 20.0f},
        {fingers(-30), -30.0f},
        {fingers(0), 0.0f},
        {{{{0, 0}, {0, 0}}, {{30, 40}, {30, 40}}}, -50.0f},  // from touching to 50 apart
        {{{{100, 100}, {5, 5}}, {{200, 100}, {5, 5}}}, 0.0f},  // both moved alike
    };
    for (const auto& c : cases) {
        Input input;
        input.set_touches(c.touches);
        EXPECT_NEAR(pinch_value(input), c.value, 1e-4f);
    }
}

// Two still fingers change nothing but bring the value into each script's limits.
TEST(Zoom, StillFingersApplyOnlyTheLimits) {
    struct Case {
        Script script;
        bool orthographic;
        float before, after;
    };
    const Case cases[] = {
        {Script::PinchZoom, false, 90.0f, 60.0f}, {Script::PinchZoom, false, 5.0f, 17.0f},
        {Script::PinchZoom, false, 45.0f, 45.0f}, {Script::PinchZoom, true, 10.0f, 10.0f},
        {Script::PinchZoom, true, 0.05f, 0.1f},   {Script::TouchPad1, false, 90.0f, 60.0f},
        {Script::TouchPad1, false, 5.0f, 17.0f},  {Script::TouchPad1, true, 10.0f, 6.0f},
        {Script::TouchPad1, true, 0.2f, 0.5f},    {Script::TouchPad1, true, 3.0f, 3.0f},
    };
    for (const auto& c : cases) {
        TestEngine t;
        t.load(0, zoom_scene(c.script, c.orthographic, c.before));
        float& value = c.orthographic ? camera(t).orthographic_size : camera(t).field_of_view;
        t.engine().input().set_touches(fingers(0));
        t.frames(1);
        EXPECT_NEAR(value, c.after, 1e-5f) << (c.script == Script::PinchZoom ? "PinchZoom " : "TouchPad1 ")
                                           << (c.orthographic ? "size " : "fov ") << c.before;
        EXPECT_EQ(t.log().error_count(), 0);
    }
}

// Without exactly two fingers the camera keeps its value, even outside the limits.
TEST(Zoom, OtherFingerCountsDoNotZoom) {
    for (Script script : {Script::PinchZoom, Script::TouchPad1}) {
        for (size_t count : {0u, 1u, 3u}) {
            TestEngine t;
            t.load(0, zoom_scene(script, false, 90.0f));
            std::vector<Touch> touches(count, Touch{{500, 500}, {20, 0}});
            t.engine().input().set_touches(touches);
            t.frames(2);
            EXPECT_FLOAT_EQ(camera(t).field_of_view, 90.0f) << count << " fingers";
        }
    }
}

TEST(Zoom, PinchZoomStepsAndLimits) {
    TestEngine t;
    t.load(0, zoom_scene(Script::PinchZoom, false, 40.0f));
    Input& input = t.engine().input();
    input.set_touches(fingers(20));  // closing: wider field of view, 20 x 0.1 degrees a frame
    t.frames(1);
    EXPECT_NEAR(camera(t).field_of_view, 42.0f, 1e-4f);
    t.frames(20);
    EXPECT_FLOAT_EQ(camera(t).field_of_view, 60.0f);
    input.set_touches(fingers(-20));
    t.frames(100);
    EXPECT_FLOAT_EQ(camera(t).field_of_view, 17.0f);

    camera(t).orthographic = true;
    camera(t).orthographic_size = 3.0f;
    t.frames(1);
    EXPECT_NEAR(camera(t).orthographic_size, 1.0f, 1e-4f);  // spreading: 3 - 20 x 0.1
    t.frames(5);
    EXPECT_FLOAT_EQ(camera(t).orthographic_size, 0.1f);
    input.set_touches(fingers(20));
    t.frames(1000);
    EXPECT_NEAR(camera(t).orthographic_size, 0.1f + 2000.0f, 0.01f) << "no upper limit";
}

// The orthographic step of TouchPad1 is per second of frame time; the perspective step is not.
TEST(Zoom, TouchPadOrthographicStepScalesWithFrameTime) {
    struct Case {
        bool orthographic;
        double dt;
        float after;
    };
    const Case cases[] = {
        {true, 1.0 / 60, 3.0f + 20 * 0.5f / 60},  // 3.1667
        {true, 2.0 / 60, 3.0f + 2 * 20 * 0.5f / 60},
        {false, 1.0 / 60, 30.0f + 20 * 0.5f},  // 40, whatever the frame time
        {false, 2.0 / 60, 30.0f + 20 * 0.5f},
    };
    for (const auto& c : cases) {
        TestEngine t;
        t.load(0, zoom_scene(Script::TouchPad1, c.orthographic, c.orthographic ? 3.0f : 30.0f));
        t.engine().input().set_touches(fingers(20));
        t.engine().step(c.dt);
        float value = c.orthographic ? camera(t).orthographic_size : camera(t).field_of_view;
        EXPECT_NEAR(value, c.after, 1e-4f) << (c.orthographic ? "size" : "fov") << " dt " << c.dt;
    }
}

TEST(Zoom, TouchPadLimitsAfterManyFrames) {
    TestEngine t;
    t.load(0, zoom_scene(Script::TouchPad1, true, 3.0f));
    Input& input = t.engine().input();
    input.set_touches(fingers(60));
    t.frames(200);
    EXPECT_FLOAT_EQ(camera(t).orthographic_size, 6.0f);
    input.set_touches(fingers(-60));
    t.frames(200);
    EXPECT_FLOAT_EQ(camera(t).orthographic_size, 0.5f);
}

// TouchPad1 zooms the main camera, not the first camera it could find.
TEST(Zoom, TouchPadZoomsTheMainCamera) {
    TestEngine t;
    t.load(0, R"({"objects": [
        {"name": "Other", "camera": {"fov": 40}},
        {"name": "Eye", "tag": "MainCamera", "camera": {"fov": 40}},
        {"name": "Model", "tag": "Model", "box_collider": {}, "scripts": [{"class": "TouchPad1"}]}]})");
    t.engine().input().set_touches(fingers(4));
    t.frames(1);
    EXPECT_FLOAT_EQ(t.object("Eye")->camera->field_of_view, 42.0f);
    EXPECT_FLOAT_EQ(t.object("Other")->camera->field_of_view, 40.0f);
}

}  // namespace
}  // namespace soma
