// What a sleeping host relies on: the visible state stays put over idle frames and moves with
// every change a learner could see; the next due time names the next CallLater or ad answer.
#include "platform/visible_state.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "helpers/recording_script.hpp"
#include "platform/ad_request.hpp"
#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::journal;
using testing::RecordingScript;
using testing::TestEngine;

// Each object here is a target for one of the tests. Panel starts inactive so that showing it is a
// change, Model has both a mesh and a clip, and Eye carries the camera. Timer's script gets its
// delay of 0.5 from the scene text, which is where the due time checked further down comes from.
const char* kScene = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "camera": {}},
  {"name": "Canvas", "children": [
    {"name": "Title", "ui": {"kind": "text", "text": "Heart"}},
    {"name": "Panel", "active": false, "ui": {"kind": "panel"}},
    {"name": "Model", "mesh": {"color": [1, 0, 0]}, "animation": {"clips": ["Beat"]}}
  ]},
  {"name": "Timer", "scripts": [{"class": "RecordingScript", "fields": {"label": "t", "delay": 0.5}}]}
]})";

class VisibleStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is reached through a free function and is not a member of the fixture, so
        // entries from an earlier test would still be there without this.
        journal().clear();
        t.load(0, kScene);
    }
    TestEngine t{[](ScriptRegistry& r) { RecordingScript::describe(r); }};
};

TEST_F(VisibleStateTest, StaysPutOverIdleFrames) {
    auto before = visible_state(t.engine());
    t.frames(10);
    EXPECT_EQ(visible_state(t.engine()), before);
}

TEST_F(VisibleStateTest, MovesWithEveryChangeALearnerCouldSee) {
    struct Change {
        const char* what;
        std::function<void(TestEngine&)> apply;
    };
    // Each row changes one thing, some of them by very little: a move of 0.01 along x must already
    // give a different state.
    const Change changes[] = {
        {"a panel shown", [](TestEngine& e) { e.object("Canvas/Panel")->set_active(true); }},
        {"a text changed", [](TestEngine& e) { e.object("Canvas/Title")->ui->text = "Lungs"; }},
        {"an object moved", [](TestEngine& e) { e.object("Canvas/Model")->transform.local_position.x += 0.01f; }},
        {"an object turned", [](TestEngine& e) { e.object("Canvas/Model")->transform.local_rotation.w = 0.5f; }},
        {"a colour changed", [](TestEngine& e) { e.object("Canvas/Model")->mesh->color[1] = 0.5f; }},
        {"a part highlighted", [](TestEngine& e) { e.object("Canvas/Model")->mesh->view.highlighted = "Aorta"; }},
        {"a model turning", [](TestEngine& e) { e.object("Canvas/Model")->mesh->view.turn_left = 30.0f; }},
        {"a clip faded to", [](TestEngine& e) { e.object("Canvas/Model")->animation->cross_fade("Beat", 0.2f); }},
        {"the camera zoomed", [](TestEngine& e) { e.object("Eye")->camera->field_of_view = 40.0f; }},
        {"a scene loaded", [](TestEngine& e) { e.load(1, R"({"objects": [{"name": "Other"}]})"); }},
    };
    for (const auto& change : changes) {
        // A new engine for each row keeps the changes apart. The state is compared with that of an
        // untouched scene, so a row cannot pass on the strength of the row before it.
        TestEngine fresh{[](ScriptRegistry& r) { RecordingScript::describe(r); }};
        fresh.load(0, kScene);
        auto before = visible_state(fresh.engine());
        change.apply(fresh);
        EXPECT_NE(visible_state(fresh.engine()), before) << change.what;
    }
}

TEST_F(VisibleStateTest, NextDueNamesTheNextCallLaterAndAdAnswer) {
    EXPECT_EQ(next_due_in(t.engine()), std::nullopt);
    t.engine().call_handler(*t.script("Timer", "RecordingScript"), "Later");
    ASSERT_TRUE(next_due_in(t.engine()).has_value());
    EXPECT_NEAR(*next_due_in(t.engine()), 0.5, 1e-9);
    t.frames(15);  // a quarter of a second of frame time
    // Fifteen frames of 1/60 second are 0.25 seconds, which leaves 0.5 - 0.25 = 0.25 until the
    // call.
    EXPECT_NEAR(*next_due_in(t.engine()), 0.25, 1e-9);
    // This makes 31 frames in all, about 0.517 seconds, so the call due at 0.5 has run whichever
    // way the sum of frame times rounds.
    t.frames(16);
    EXPECT_EQ(next_due_in(t.engine()), std::nullopt) << "the call ran";

    t.engine().ads().set_latency(2.0);
    auto banner = std::make_shared<BannerView>(t.engine().ads(), "unit", kStandardBannerSize, AdPosition::Bottom);
    banner->load(AdRequest{});
    ASSERT_TRUE(next_due_in(t.engine()).has_value());
    EXPECT_NEAR(*next_due_in(t.engine()), 2.0, 1e-9);

    t.engine().load_scene(1);
    // The banner's answer is still 2 seconds away, as no frame has run since; the waiting load is
    // nearer and wins with 0.
    EXPECT_EQ(next_due_in(t.engine()), 0.0) << "a scene load waits for the next frame";
}

}  // namespace
}  // namespace soma
