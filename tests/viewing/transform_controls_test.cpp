// TransformFunctions, ExampleClass and ExampleIbutton on the immediate-mode GUI.
#include <gtest/gtest.h>

#include "helpers/expect_vec3.hpp"
#include "helpers/test_engine.hpp"
#include "viewing/example_class.hpp"
#include "viewing/example_ibutton.hpp"
#include "viewing/transform_functions.hpp"

namespace soma {
namespace {

using testing::TestEngine;

// Runs three GUI scripts inside a TestEngine: input is queued first, a step lets the script react,
// and the test then reads the transform, the GUI draw list or the log. Mover and Sample each load
// a scene with one object and keep its script at hand. A queued click is used up by the next step,
// whereas a key stays held until set_key releases it, so the order of input and step decides what
// a script sees.
constexpr float kTol = 1e-5f;

// An image asset that only names its file (nothing is decoded in these tests).
std::shared_ptr<ImageAsset> image(const char* path) {
    // Tests keep this pointer and compare it with the one in the draw list, so identity counts and
    // not the path.
    auto asset = std::make_shared<ImageAsset>();
    asset->path = path;
    return asset;
}

using testing::expect_near;

// Walker starts at (1, 0, 2), away from the origin, so a script that wrote its displacement as the
// position would fail.
struct Mover {
    TestEngine t;
    std::shared_ptr<TransformFunctions> script;
    // The rotation is JSON text in degrees, spliced into the scene as it stands; the default faces
    // world forward.
    explicit Mover(const char* rotation = "[0, 0, 0]") {
        t.load(0, std::string(R"({"objects": [{"name": "Walker", "position": [1, 0, 2], "rotation": )") + rotation +
                      R"(, "scripts": [{"class": "TransformFunctions"}]}]})");
        script = t.script<TransformFunctions>("Walker", "TransformFunctions");
    }
    Transform& transform() { return t.object("Walker")->transform; }
    // Queues the click and runs exactly one step of dt, so a move covers moveSpeed x dt.
    void click(float x, float y, double dt = TestEngine::kFrame) {
        t.engine().input().gui_click(x, y);
        t.engine().step(dt);
    }
};

TEST(TransformFunctions, DefaultsAndFieldOrder) {
    TransformFunctions script;
    EXPECT_FLOAT_EQ(script.moveSpeed, 10.0f);
    EXPECT_FLOAT_EQ(script.turnSpeed, 50.0f);
    EXPECT_TRUE(script.btnTexture.empty());
    EXPECT_TRUE(script.icon.empty());
    TestEngine t;
    std::vector<std::string> names;
    // The names come from the registry, and comparing vectors checks their order too.
    for (const auto& field : t.registry().find("TransformFunctions")->fields) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"moveSpeed", "turnSpeed", "btnTexture", "icon"}));
}

// One click moves once by moveSpeed x that frame's time; a click is one event, so the
// following frames move nothing more.
TEST(TransformFunctions, OneClickOnTheForwardButtonMovesOnce) {
    struct Case {
        const char* rotation;
        double dt;
        glm::vec3 after;
    };
    // At the default speed of 10, a frame of 1/30 second moves 0.333 units. A yaw of 90 degrees
    // puts the whole distance on x and leaves z at 2.
    const Case cases[] = {
        {"[0, 0, 0]", 1.0 / 60, {1, 0, 2 + 10.0f / 60}},  // about 0.17 units
        {"[0, 0, 0]", 1.0 / 30, {1, 0, 2 + 10.0f / 30}},
        {"[0, 90, 0]", 1.0 / 60, {1 + 10.0f / 60, 0, 2}},  // along its own forward, now world right
    };
    for (const auto& c : cases) {
        Mover m(c.rotation);
        glm::quat facing = m.transform().local_rotation;
        m.click(50, 50, c.dt);
        expect_near(m.transform().world_position(), c.after);
        // A click that stayed down would add about 5 units over these 30 frames.
        m.t.frames(30);
        expect_near(m.transform().world_position(), c.after);
        // Compared exactly, without a tolerance: the rotation must not even be recomputed with
        // rounding.
        EXPECT_EQ(m.transform().local_rotation, facing) << "a move changes only the position";
    }
}

// The forward button is drawn first and covers the backward button's whole 100 x 20 strip,
// so under the first-drawn rule a click there moves forward; outside both nothing moves.
TEST(TransformFunctions, OverlappingButtonsFirstDrawnTakesTheClick) {
    struct Case {
        glm::vec2 click;
        float dz;
    };
    // (99, 99) is just inside the 100 x 100 button, while y = 100 is already outside, so the far
    // edge does not belong to it.
    const Case cases[] = {{{50, 10}, 10.0f / 60}, {{99, 99}, 10.0f / 60}, {{50, 100}, 0.0f}, {{150, 10}, 0.0f}};
    for (const auto& c : cases) {
        Mover m;
        m.click(c.click.x, c.click.y);
        expect_near(m.transform().world_position(), {1, 0, 2 + c.dz});
    }
    Mover m;
    // No step is needed here, as loading the scene already leaves both buttons in the draw list.
    const auto& drawn = m.t.engine().gui().draw_list();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].rect.width, 100);
    EXPECT_EQ(drawn[0].rect.height, 100);
    EXPECT_EQ(drawn[0].text, "");
    EXPECT_EQ(drawn[1].rect.height, 20);
    EXPECT_EQ(drawn[1].text, "Click me");
    EXPECT_EQ(drawn[1].image, nullptr) << "an empty image draws the button without one";
}

TEST(TransformFunctions, ButtonsShowTheirImages) {
    Mover m;
    auto texture = image("images/forward.png");
    auto icon = image("images/icon.png");
    m.script->btnTexture = Ref<ImageAsset>(texture);
    m.script->icon = Ref<ImageAsset>(icon);
    // The images were assigned after loading, so a new frame has to redraw the buttons before the
    // list shows them.
    m.t.frames(1);
    const auto& drawn = m.t.engine().gui().draw_list();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].image, texture);
    EXPECT_EQ(drawn[1].image, icon);
}

TEST(TransformFunctions, BothArrowsHeldLeaveTheFacing) {
    Mover m;
    m.t.engine().input().set_key(Key::Left, true);
    m.t.engine().input().set_key(Key::Right, true);
    // Ten seconds with both keys down: one key alone would turn 500 degrees, so the two turns must
    // cancel. The wider tolerance allows for rounding over 600 frames.
    m.t.frames(600);
    expect_near(m.transform().forward(), kWorldForward, 1e-4f);
    expect_near(m.transform().world_position(), {1, 0, 2});
}

// 50 degrees a second in total, whatever the frame rate; positive turns forward to the right.
TEST(TransformFunctions, ArrowHeldForOneSecondTurnsFiftyDegrees) {
    struct Case {
        Key key;
        int frames;
        float degrees;
    };
    const Case cases[] = {{Key::Right, 30, 50}, {Key::Right, 60, 50}, {Key::Right, 144, 50}, {Key::Right, 7, 50},
                          {Key::Left, 60, -50}};
    for (const auto& c : cases) {
        Mover m;
        m.t.engine().input().set_key(c.key, true);
        // The steps add up to one second however it is cut: 7 frames turn about 7.14 degrees each,
        // 144 about 0.35.
        for (int i = 0; i < c.frames; ++i) m.t.engine().step(1.0 / c.frames);
        float r = glm::radians(c.degrees);
        // Yaw r takes forward to (sin r, 0, cos r): +50 degrees gives about (0.77, 0, 0.64), and
        // -50 flips the sign of x.
        expect_near(m.transform().forward(), {std::sin(r), 0, std::cos(r)}, 1e-4f);
        expect_near(m.transform().world_position(), {1, 0, 2});
        m.t.engine().input().set_key(c.key, false);
        m.t.frames(10);
        expect_near(m.transform().forward(), {std::sin(r), 0, std::cos(r)}, 1e-4f);
    }
}

TEST(TransformFunctions, TurnIsAboutItsOwnUpAxis) {
    Mover m("[-90, 0, 0]");  // pitched to look straight up: its own up is world back
    m.t.engine().input().set_key(Key::Right, true);
    // 1.8 seconds at 50 degrees a second. A turn about world up would leave forward unchanged,
    // because forward lies on that axis here.
    for (int i = 0; i < 60; ++i) m.t.engine().step(1.8 / 60);  // 90 degrees
    expect_near(m.transform().forward(), kWorldRight, 1e-4f);
}

// Holds the texture even when it is not assigned to the script, so tests can compare the drawn
// image with it.
struct Sample {
    TestEngine t;
    std::shared_ptr<ExampleClass> script;
    std::shared_ptr<ImageAsset> texture = image("images/sample.png");
    explicit Sample(bool with_image) {
        t.load(0, R"({"objects": [{"name": "Sample", "scripts": [{"class": "ExampleClass"}]}]})");
        script = t.script<ExampleClass>("Sample", "ExampleClass");
        if (with_image) script->btnTexture = Ref<ImageAsset>(texture);
        // Loading can already log the missing-image error, since the image is assigned only
        // afterwards; clearing lets each test count from zero.
        t.log().clear();
    }
    int count(LogLevel level, const char* text) { return t.log().count(level, text); }
};

// One error line a GUI pass: one for a plain frame, one more for each click it handles.
TEST(ExampleClass, WithoutImageReportsEveryPassAndDrawsNothing) {
    Sample s(false);
    s.t.frames(3);
    EXPECT_EQ(s.count(LogLevel::Error, "Please assign a texture on the inspector"), 3);
    s.t.engine().input().gui_click(50, 50);
    s.t.engine().input().gui_click(20, 80);
    // Both clicks are handled in this one frame: one plain pass plus two click passes add 3 errors
    // to the earlier 3.
    s.t.frames(1);
    EXPECT_EQ(s.count(LogLevel::Error, "Please assign a texture on the inspector"), 6);
    // The total equals the error count, so neither click wrote a line of its own.
    EXPECT_EQ(s.t.log().lines().size(), 6u);
    EXPECT_TRUE(s.t.engine().gui().draw_list().empty());
}

TEST(ExampleClass, WithImageWritesOneLinePerClick) {
    Sample s(true);
    s.t.frames(5);
    EXPECT_TRUE(s.t.log().lines().empty());
    const auto& drawn = s.t.engine().gui().draw_list();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].image, s.texture);
    EXPECT_EQ(drawn[1].text, "Click");
    EXPECT_EQ(drawn[1].image, nullptr);
    // The text button lies inside the image button, which is drawn first and takes the click.
    for (glm::vec2 click : {glm::vec2{50, 50}, glm::vec2{20, 80}, glm::vec2{10, 70}}) {
        s.t.log().clear();
        s.t.engine().input().gui_click(click.x, click.y);
        // Three frames for one click, so a line repeated in later frames would raise the count
        // above 1.
        s.t.frames(3);
        EXPECT_EQ(s.count(LogLevel::Info, "Clicked the button with an image"), 1) << click.x << ", " << click.y;
        EXPECT_EQ(s.t.log().lines().size(), 1u);
    }
    s.t.log().clear();
    // Outside both buttons, so even with an image assigned nothing is logged.
    s.t.engine().input().gui_click(200, 200);
    s.t.frames(1);
    EXPECT_TRUE(s.t.log().lines().empty());
}

TEST(ExampleIbutton, DrawsOneButtonAndIgnoresItsClick) {
    TestEngine t;
    t.load(0, R"({"objects": [{"name": "Sample", "scripts": [{"class": "ExampleIbutton"}]}]})");
    auto script = t.script<ExampleIbutton>("Sample", "ExampleIbutton");
    auto icon = image("images/icon.png");
    script->icon = Ref<ImageAsset>(icon);
    // Queued before the only frame, so the button is drawn and the click handled in the same step;
    // the empty log then shows no reaction.
    t.engine().input().gui_click(10, 10);
    t.frames(1);
    const auto& drawn = t.engine().gui().draw_list();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Click me");
    EXPECT_EQ(drawn[0].image, icon);
    EXPECT_EQ(drawn[0].rect.width, 100);
    EXPECT_EQ(drawn[0].rect.height, 20);
    EXPECT_TRUE(t.log().lines().empty());
}

}  // namespace
}  // namespace soma
