// The home-screen services beyond what the home sessions show: the first-run rule in every
// scene, skipStep's one reference test, clicks before panels, and a damaged preferences file.
#include <gtest/gtest.h>

#include <fstream>

#include "helpers/test_engine.hpp"
#include "shell/exit_script.hpp"
#include "shell/help_script.hpp"
#include "shell/sound.hpp"
#include "shell/start_pannels.hpp"

namespace soma {
namespace {

using testing::TestEngine;

// S1 starts on and S2 and S3 off, as on a first run. Tests that need another starting state change
// it after loading.
const char* kWalkthrough = R"({"objects": [
  {"name": "Audio", "sound_source": {}},
  {"name": "S1"}, {"name": "S2", "active": false}, {"name": "S3", "active": false},
  {"name": "Home", "scripts": [{"class": "StartPannels", "fields": {"step1_pannl": "S1", "step2_pannel": "S2",
    "step3_pannl": "S3", "Sound": "Audio", "ClickSound": "sounds/click.wav"}}]}]})";

// The result is null when Home carries no StartPannels script; the test of clicks before panels
// depends on that for its help scenes.
std::shared_ptr<StartPannels> walkthrough(TestEngine& t) { return t.script<StartPannels>("Home", "StartPannels"); }

// FirstRun is stored with the value 0, so it is the presence of the key that hides the
// walkthrough, not a non-zero value. The key must be set before the load, because the rule runs at
// scene start.
TEST(StartPannelsTest, OnceFirstRunExistsTheWalkthroughIsHiddenAtStartInEverySceneButFour) {
    for (int index = 0; index <= 10; ++index) {
        SCOPED_TRACE("scene " + std::to_string(index));
        TestEngine t;
        t.engine().prefs().set_int("FirstRun", 0);
        t.load(index, kWalkthrough);
        EXPECT_EQ(t.object("S1")->active_self(), index == 4);
        EXPECT_EQ(t.object("S1")->active_writes(), index == 4 ? 0 : 1);
        // S2 and S3 are already off in the scene, so their state could not show whether the rule
        // ran. The write count can: one write where it hides, none in scene 4.
        EXPECT_EQ(t.object("S2")->active_writes(), index == 4 ? 0 : 1);
        EXPECT_EQ(t.object("S3")->active_writes(), index == 4 ? 0 : 1);
    }
}

// The last case fixes the order of work: step 1 is hidden, the empty step 2 raises the error, and
// step 3 is never reached. S2 stays on as well, because only the script's reference is emptied
// while the object itself lives on.
TEST(StartPannelsTest, SkipStepTestsOnlyStepOneAndWritesNothing) {
    struct Case {
        const char* name;
        bool step1_live;
        bool step2_empty;
        bool s1_on, s2_on, s3_on;
        int errors;
    } cases[] = {
        {"step 1 empty: nothing at all", false, false, true, true, true, 0},
        {"step 1 destroyed: nothing at all", false, false, true, true, true, 0},
        {"all live: all off", true, false, false, false, false, 0},
        {"step 2 empty: step 1 off, then the null-reference line", true, true, false, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        t.load(0, kWalkthrough);
        // The scene loads S2 and S3 switched off. Turning them on first makes it visible whether
        // skipStep hides them.
        t.object("S2")->load_active(true);
        t.object("S3")->load_active(true);
        auto s = walkthrough(t);
        // The case name chooses the kind of dead reference, so renaming a case can change what it
        // tests. For "destroyed", the temporary shared_ptr is the object's only owner and dies at
        // the end of the statement, leaving a reference that was set but whose target is gone.
        if (!c.step1_live)
            s->step1_pannl = std::string(c.name).find("destroyed") != std::string::npos
                                 ? Ref<SceneObject>(std::make_shared<SceneObject>("gone"))
                                 : Ref<SceneObject>();
        if (c.step2_empty) s->step2_pannel = {};
        t.call("Home", "StartPannels", "skipStep");
        EXPECT_EQ(t.object("S1")->active_self(), c.s1_on);
        EXPECT_EQ(t.object("S2")->active_self(), c.s2_on);
        EXPECT_EQ(t.object("S3")->active_self(), c.s3_on);
        EXPECT_EQ(t.log().error_count(), c.errors);
        // Skipping plays no click and does not store the first-run key.
        EXPECT_TRUE(t.engine().audio().plays().empty());
        EXPECT_FALSE(t.engine().prefs().has_key("FirstRun"));
    }
}

// Each handler must use its sound before it writes a panel or a preference. With the sound empty,
// one error is logged and everything after it stays undone.
TEST(HomeServicesTest, AHandlerThatClicksStopsAtAnEmptySoundBeforeTouchingAPanel) {
    const char* help = R"({"objects": [
      {"name": "Audio", "sound_source": {}},
      {"name": "H", "active": false}, {"name": "H1", "active": false}, {"name": "H2"}, {"name": "H3"},
      {"name": "Home", "scripts": [{"class": "HelpScript", "fields": {"HelpPAnnel": "H", "Step1Pannel": "H1",
        "Step2Pannel": "H2", "Step3Pannel": "H3", "ButtonClick": "sounds/click.wav"}}]}]})";
    struct Case {
        const char* scene;
        const char* class_name;
        const char* handler;
        std::vector<const char*> panels;
    } cases[] = {
        {help, "HelpScript", "HelpButton", {"H", "H1", "H2", "H3"}},
        {help, "HelpScript", "Step1NextButton", {"H", "H1", "H2", "H3"}},
        {help, "HelpScript", "Step2NextButton", {"H", "H1", "H2", "H3"}},
        {help, "HelpScript", "Step3NextButton", {"H", "H1", "H2", "H3"}},
        {kWalkthrough, "StartPannels", "step1", {"S1", "S2", "S3"}},
        {kWalkthrough, "StartPannels", "step2", {"S1", "S2", "S3"}},
        {kWalkthrough, "StartPannels", "step3", {"S1", "S2", "S3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        TestEngine t;
        t.load(0, c.scene);
        // The help scene never assigns Sound, so only the walkthrough scene needs its reference
        // cleared; for help scenes the lookup gives null and the line does nothing.
        if (auto s = walkthrough(t)) s->Sound = {};
        t.call("Home", c.class_name, c.handler);
        for (const char* panel : c.panels) EXPECT_EQ(t.object(panel)->active_writes(), 0) << panel;
        EXPECT_EQ(t.log().error_count(), 1);
        EXPECT_FALSE(t.engine().prefs().has_key("FirstRun"));
    }
}

// SoundOnButton is left out of the scene on purpose. The handler sets SoundOffButton, fails on the
// missing one and does not go on, which makes the order of its steps observable.
TEST(HomeServicesTest, SoundSetsItsButtonsBeforeTheVolumeAndStopsAtAnEmptyOne) {
    TestEngine t;
    t.load(0, R"({"objects": [{"name": "Off", "active": false},
      {"name": "Home", "scripts": [{"class": "Sound", "fields": {"SoundOffButton": "Off"}}]}]})");
    t.call("Home", "Sound", "SoundOn");
    EXPECT_TRUE(t.object("Off")->active_self()) << "SoundOffButton is set first";
    EXPECT_EQ(t.engine().audio().master_volume(), 1.0f) << "the volume comes after the empty SoundOnButton";
    EXPECT_EQ(t.log().error_count(), 1);
}

TEST(HomeServicesTest, TheBackKeyReadsTheExitPanelOnlyWhileHeldInSceneZero) {
    for (int index : {0, 3}) {
        SCOPED_TRACE("scene " + std::to_string(index));
        TestEngine t;
        t.load(index, R"({"objects": [{"name": "Home", "scripts": [{"class": "ExitScript"}]}]})");
        // ExitPannel is empty from the start, yet two frames without the key log nothing, so the
        // reference is not read until the key is held.
        t.frames(2);
        EXPECT_EQ(t.log().error_count(), 0);
        t.engine().input().set_key(Key::Escape, true);
        // The key stays down for all three frames. Scene 0 reads the empty panel in each of them
        // and logs three errors, while scene 3 does not read it at all.
        t.frames(3);
        EXPECT_EQ(t.log().error_count(), index == 0 ? 3 : 0) << "an empty ExitPannel is reported each frame it is set";
    }
}

// The three contents are bytes that are not JSON, an empty file, and JSON cut off in the middle of
// a key. Each must give exactly one log line and leave an empty store.
TEST(HomeServicesTest, ADamagedPreferencesFileGivesOneLineAndAWorkingWalkthrough) {
    for (const std::string& content : {std::string("\x01\x02garbage"), std::string(),
                                      std::string(R"({"soma-preferences": 1, "ints": {"FirstR)")}) {
        TestEngine t;
        // The temporary stream closes at the end of this statement, so the whole content is on
        // disk before load() brings up the scene.
        std::ofstream(t.folder() / "data" / PreferenceStore::kFileName, std::ios::binary) << content;
        t.load(0, kWalkthrough);
        ASSERT_EQ(t.log().error_count(), 1);
        EXPECT_TRUE(t.log().lines().front().text.starts_with("preferences: ")) << t.log().lines().front().text;
        EXPECT_TRUE(t.object("S1")->active_self()) << "an empty store: a first run";
        for (const char* step : {"step1", "step2", "step3"}) t.call("Home", "StartPannels", step);
        EXPECT_EQ(t.log().error_count(), 1);
        DebugLog log;
        // The recorder has to be attached before the store is built, since reading the file is
        // what would log an error.
        LogRecorder lines(log);
        // A second store opened on the same folder shows that finishing the walkthrough replaced
        // the damaged file with a readable one that holds the key.
        EXPECT_TRUE(PreferenceStore(t.folder() / "data", &log).has_key("FirstRun"));
        EXPECT_EQ(lines.error_count(), 0);
    }
}

}  // namespace
}  // namespace soma
