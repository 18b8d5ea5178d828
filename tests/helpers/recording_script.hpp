// A test-only script that records its hooks and handlers into a shared journal, and has a
// handler that sets two panels around an empty one (for the null-reference rule).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma::testing {

// One list serves the whole process, shared by every script and engine that writes to it. Nothing
// here empties it, so a test that compares the full list has to clear it first, or it also sees
// the entries of earlier tests.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

class RecordingScript : public SceneScript {
public:
    std::string label;
    Ref<SceneObject> First, Missing, Last;
    float delay = 0.1f;

    void OnSceneLoad() override { note("load"); }
    void OnSceneStart() override { note("start"); }
    void OnFrame() override { note("frame"); }
    void OnLateFrame() override { note("late"); }
    void OnImmediateGui() override { note("gui"); }

    void Ping() { note("ping"); }
    void Later() { CallLater("Ping", delay); }
    // describe registers no handler by this name.
    void LaterUnknown() { CallLater("NoSuchMethod", delay); }
    // With Missing left empty in the scene, First off and Last still on show that the handler
    // stopped at the empty reference. The order of the three lines is what makes this visible.
    void SetAround() {
        First->set_active(false);
        Missing->set_active(false);
        Last->set_active(false);
    }
    void LoadOne() { engine().load_scene(1); }
    void LoadTwo() { engine().load_scene(2); }

    static void describe(ScriptRegistry& registry) {
        registry.add<RecordingScript>("RecordingScript")
            .field("label", &RecordingScript::label)
            .field("First", &RecordingScript::First)
            .field("Missing", &RecordingScript::Missing)
            .field("Last", &RecordingScript::Last)
            .field("delay", &RecordingScript::delay)
            .handler("Ping", &RecordingScript::Ping)
            .handler("Later", &RecordingScript::Later)
            .handler("LaterUnknown", &RecordingScript::LaterUnknown)
            .handler("SetAround", &RecordingScript::SetAround)
            .handler("LoadOne", &RecordingScript::LoadOne)
            .handler("LoadTwo", &RecordingScript::LoadTwo);
    }

private:
    // With label "A", Ping adds "A:ping", so entries from several objects stay apart in the one
    // list; an unset label gives ":ping".
    void note(const char* what) { journal().push_back(label + ":" + what); }
};

}  // namespace soma::testing
