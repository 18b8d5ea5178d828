// The frame loop, the hook rules, the guard, CallLater and scene loading.
#include "platform/engine.hpp"

#include <gtest/gtest.h>

#include "helpers/recording_script.hpp"
#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::journal;
using testing::RecordingScript;
using testing::TestEngine;

class EngineTest : public ::testing::Test {
protected:
    // The journal is reached through a free function and outlives a single test, so entries from
    // the test before would otherwise count in this one.
    void SetUp() override { journal().clear(); }
    // The callback adds RecordingScript to the registry, which lets the scenes below name it as a
    // class.
    TestEngine t{[](ScriptRegistry& r) { RecordingScript::describe(r); }};
};

// Each script writes its label and the hook's name, as in "a:load". Hidden is there to show by its
// silence that an inactive object gets no hooks.
const char* kTwoScripts = R"({"objects": [
  {"name": "A", "scripts": [{"class": "RecordingScript", "fields": {"label": "a"}}]},
  {"name": "B", "scripts": [{"class": "RecordingScript", "fields": {"label": "b"}}]},
  {"name": "Hidden", "active": false, "scripts": [{"class": "RecordingScript", "fields": {"label": "h"}}]}
]})";

TEST_F(EngineTest, RunsEveryLoadHookBeforeAnyStartHookThenFrameLateAndGui) {
    t.load(0, kTwoScripts);
    // No frame is asked for here, yet the frame, late and gui entries are expected: the helper's
    // load also runs the frame that brings the scene in. Within each hook the scripts follow the
    // order of the scene.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:load", "b:load", "a:start", "b:start", "a:frame", "b:frame",
                                                   "a:late", "b:late", "a:gui", "b:gui"}));
}

TEST_F(EngineTest, StartsAnInactiveObjectWhenFirstShownAndNeverAgain) {
    t.load(0, kTwoScripts);
    journal().clear();
    t.object("Hidden")->set_active(true);
    t.frames();
    // The load hook was held back as well as the start hook. Both run in the first frame after the
    // object is shown, ahead of that frame's other entries.
    EXPECT_EQ(journal().front(), "h:load");
    EXPECT_EQ(journal()[1], "h:start");
    journal().clear();
    t.object("Hidden")->set_active(false);
    // A frame runs between hiding and showing, so the engine sees the object hidden; without it
    // the two changes could cancel out before a pass looked.
    t.frames();
    t.object("Hidden")->set_active(true);
    t.frames();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "h:start"), 0);
}

// Quiet frames reuse what the last pass found; anything done between frames (a parent
// hidden or shown, a script removed) counts from the next pass on.
TEST_F(EngineTest, QuietFramesAndChangesBetweenThemRunTheSameHooks) {
    // A sits below P so that hiding P silences A while A's own active flag stays set.
    t.load(0, R"({"objects": [
      {"name": "P", "children": [{"name": "A", "scripts": [{"class": "RecordingScript", "fields": {"label": "a"}}]}]},
      {"name": "B", "scripts": [{"class": "RecordingScript", "fields": {"label": "b"}}]}]})");
    // Runs one frame and returns only what that frame wrote. The lambda returns a copy, so the
    // clear in the next call does not touch an earlier result.
    auto frame_of = [&] {
        journal().clear();
        t.frames();
        return journal();
    };
    const std::vector<std::string> both = {"a:frame", "b:frame", "a:late", "b:late", "a:gui", "b:gui"};
    EXPECT_EQ(frame_of(), both);
    // Each state is checked for two frames: the first follows the change and the second is a quiet
    // one, which must not bring back an outdated list.
    EXPECT_EQ(frame_of(), both);
    t.object("P")->set_active(false);
    EXPECT_EQ(frame_of(), (std::vector<std::string>{"b:frame", "b:late", "b:gui"}));
    EXPECT_EQ(frame_of(), (std::vector<std::string>{"b:frame", "b:late", "b:gui"}));
    t.object("P")->set_active(true);
    EXPECT_EQ(frame_of(), both);
    // A's only script is removed between frames while its object stays, so the list of scripts has
    // to change without any object being shown or hidden.
    t.object("P/A")->scripts().front()->remove_self();
    EXPECT_EQ(frame_of(), (std::vector<std::string>{"b:frame", "b:late", "b:gui"}));
    EXPECT_EQ(frame_of(), (std::vector<std::string>{"b:frame", "b:late", "b:gui"}));
}

TEST_F(EngineTest, NullReferenceStopsTheHandlerKeepsWhatWasSetAndWritesOneLine) {
    // The scene fills First and Last but not Missing, so the handler meets a null reference
    // between two that work.
    t.load(0, R"({"objects": [
      {"name": "P1"}, {"name": "P3"},
      {"name": "S", "scripts": [{"class": "RecordingScript", "fields": {"First": "P1", "Last": "P3"}}]}]})");
    t.call("S", "RecordingScript", "SetAround");
    EXPECT_FALSE(t.object("P1")->active_self());
    EXPECT_TRUE(t.object("P3")->active_self());
    // P3 was active from the start, so its state alone could not tell a handler that stopped from
    // one that set it active again. The write count of 0 shows that the last step was not reached.
    EXPECT_EQ(t.object("P3")->active_writes(), 0);
    ASSERT_EQ(t.log().error_count(), 1);
    const std::string line = t.log().lines().back().text;
    EXPECT_NE(line.find("RecordingScript.SetAround"), std::string::npos) << line;
    EXPECT_NE(line.find("Missing"), std::string::npos) << line;
    t.frames();  // the app goes on
    EXPECT_EQ(t.log().error_count(), 1);
}

TEST_F(EngineTest, CallLaterRunsOnceAfterItsDelayAndNotBefore) {
    t.load(0, R"({"objects": [{"name": "S", "scripts": [{"class": "RecordingScript", "fields": {"label": "s", "delay": 0.1}}]}]})");
    t.call("S", "RecordingScript", "Later");
    journal().clear();
    // Five frames are 5/60 s, about 0.083 s, which is still short of the 0.1 s delay.
    t.frames(5);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "s:ping"), 0);
    t.frames(1);  // six frames of 1/60 s are 0.1 s
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "s:ping"), 1);
    // Another 30 frames are 0.5 s, five times the delay, so a call that repeated itself would
    // raise the count above 1.
    t.frames(30);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "s:ping"), 1);
}

TEST_F(EngineTest, CallLaterOfAnUnknownNameIsAnErrorLineNotACrash) {
    t.load(0, R"({"objects": [{"name": "S", "scripts": [{"class": "RecordingScript"}]}]})");
    t.call("S", "RecordingScript", "LaterUnknown");
    // No frame runs after the call, so the name is checked when the call is requested, not when it
    // would come due, and nothing is left in the scheduler.
    EXPECT_EQ(t.log().count(LogLevel::Error, "CallLater: RecordingScript has no method 'NoSuchMethod'"), 1);
    EXPECT_EQ(t.engine().scheduler().pending(), 0u);
}

TEST_F(EngineTest, APendingCallIsDroppedWithItsScene) {
    t.write_scene(1, R"({"objects": [{"name": "Other"}]})");
    t.load(0, R"({"objects": [{"name": "S", "scripts": [{"class": "RecordingScript", "fields": {"label": "s", "delay": 0.5}}]}]})");
    t.call("S", "RecordingScript", "Later");
    t.call("S", "RecordingScript", "LoadOne");
    // The delay of 0.5 s is 30 frames and 60 are run, so the call would have come due well within
    // them. The load happens at the first of these frames and takes the pending call with it.
    t.frames(60);
    EXPECT_EQ(t.engine().loaded_scene_index(), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "s:ping"), 0);
}

TEST_F(EngineTest, ALoadTakesEffectAtTheNextFrameAndTheLastRequestWins) {
    t.write_scene(1, R"({"objects": [{"name": "One"}]})");
    t.write_scene(2, R"({"objects": [{"name": "Two"}]})");
    t.load(0, R"({"objects": [{"name": "S", "scripts": [{"class": "RecordingScript"}]}]})");
    t.call("S", "RecordingScript", "LoadOne");
    t.call("S", "RecordingScript", "LoadTwo");
    // Both requests are in, but until a frame runs the old scene is still the loaded one and its
    // objects can still be found.
    EXPECT_EQ(t.engine().loaded_scene_index(), 0);
    EXPECT_NE(t.object("S"), nullptr);
    t.frames();
    EXPECT_EQ(t.engine().loaded_scene_index(), 2);
    EXPECT_EQ(t.object("S"), nullptr);
    EXPECT_NE(t.object("Two"), nullptr);
}

TEST_F(EngineTest, AMalformedSceneIsReportedOnceAndTheCurrentSceneKeepsRunning) {
    t.load(0, R"({"objects": [{"name": "S", "scripts": [{"class": "RecordingScript", "fields": {"label": "s"}}]}]})");
    t.write_scene(1, "{\"objects\": [\n  {\"name\": \"X\",}\n]}");
    t.engine().load_scene(1);
    journal().clear();
    t.frames();
    EXPECT_EQ(t.engine().loaded_scene_index(), 0);
    ASSERT_EQ(t.log().error_count(), 1);
    const std::string line = t.log().lines().back().text;
    EXPECT_NE(line.find("01-test.json: line 2, column"), std::string::npos) << line;
    // The frame that fails to load the new scene still runs the old scene's hooks, once.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "s:frame"), 1);
}

TEST_F(EngineTest, ObjectsMarkedToSurviveOutliveLoads) {
    t.write_scene(1, R"({"objects": [{"name": "One"}]})");
    t.load(0, R"({"objects": [{"name": "Keeper", "children": [{"name": "Child"}]}, {"name": "Gone"}]})");
    // Only the child is marked, yet it is looked up below by its full path, so its parent has to
    // survive with it.
    t.engine().survive_loads(*t.object("Keeper/Child"));
    t.engine().load_scene(1);
    t.frames();
    EXPECT_NE(t.object("Keeper/Child"), nullptr);
    EXPECT_EQ(t.object("Gone"), nullptr);
    EXPECT_NE(t.object("One"), nullptr);
}

TEST_F(EngineTest, TapsCallTheBoundHandlersOnlyOnVisibleButtons) {
    t.load(0, R"({"objects": [
      {"name": "S", "scripts": [{"class": "RecordingScript", "fields": {"label": "s"}}]},
      {"name": "Menu", "children": [{"name": "Go", "ui": {"kind": "button", "on_tap": [{"target": "S", "call": "RecordingScript.Ping"}]}}]}]})");
    journal().clear();
    t.engine().input().tap(t.object("Menu/Go"));
    t.frames();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "s:ping"), 1);
    // The button itself stays active and is hidden only through its parent, so the tap has to be
    // judged by the whole chain. The count then stays at the 1 left by the first tap.
    t.object("Menu")->set_active(false);
    t.engine().input().tap(t.object("Menu/Go"));
    t.frames();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "s:ping"), 1);
}

}  // namespace
}  // namespace soma

namespace soma {
namespace {

TEST(EngineContent, ABadContentFileIsReportedWithTheFirstLoad) {
    testing::TestEngine probe;  // only to find a fresh folder layout
    auto folder = probe.folder();
    std::filesystem::create_directories(folder / "content" / "en");
    // The file is valid JSON, but the value is a number where a table holds texts, so the
    // complaint is about the entry /a and not about syntax.
    std::ofstream(folder / "content" / "en" / "broken.json") << "{\"a\": 1}";
    ScriptRegistry registry;
    Engine engine(registry, {.scenes_dir = folder / "scenes", .assets_dir = folder, .content_dir = folder / "content"});
    // The recorder is attached after the engine is built, so it can only catch the error if the
    // report waits for the first load.
    LogRecorder log(engine.log());
    probe.write_scene(0, R"({"objects": []})");
    engine.load_scene(0);
    // load_scene only records the request; this step carries it out.
    engine.step(1.0 / 60.0);
    ASSERT_EQ(log.error_count(), 1);
    EXPECT_NE(log.lines()[0].text.find("broken.json: /a: expected a text"), std::string::npos) << log.lines()[0].text;
}

}  // namespace
}  // namespace soma

namespace soma {
namespace {

TEST(EngineTaps, ATapHeldPastItsSceneIsIgnored) {
    testing::TestEngine t;
    t.write_scene(1, R"({"objects": [{"name": "Other"}]})");
    t.load(0, R"({"objects": [{"name": "Nav", "scripts": [{"class": "LevelManager"}]},
      {"name": "Menu", "children": [{"name": "Go", "ui": {"kind": "button", "on_tap": [{"target": "Nav", "call": "LevelManager.heart"}]}}]}]})");
    // Keeps hold of the button past the end of its scene, as a frontend might between a press and
    // its handling.
    auto held = t.object("Menu/Go");
    t.engine().load_scene(1);
    t.frames();
    EXPECT_TRUE(held->orphaned());
    // Nobody hid the button: losing its scene is enough to make it count as inactive, and so the
    // tap below is dropped.
    EXPECT_FALSE(held->active_in_hierarchy());
    t.engine().input().tap(held);
    t.frames();
    EXPECT_EQ(t.engine().loaded_scene_index(), 1);
}

}  // namespace
}  // namespace soma
