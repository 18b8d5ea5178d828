// Engine: one run of the application. Owns the loaded scene, the objects that survive
// loads and the platform services, and runs frames in a fixed order:
//   0. the simulated ad network advances and answers the loads that are due
//   1. apply a pending scene load (the last one requested wins)
//   2. OnSceneLoad, then OnSceneStart, for scripts whose object is active for the first time
//   3. taps on visible buttons call their bound handlers
//   4. CallLater calls that are due
//   5. a pointer press picks the drag target; OnPointerDrag for a drag in progress
//   6. start hooks for objects that steps 3-5 showed, then OnFrame
//   7. OnLateFrame, then the part view: labels that came on or went off, a pointer tap on a
//      model, turns in progress (part_view.hpp)
//   8. immediate-mode GUI: one pass per click event, then a repaint pass
// Every hook and handler runs inside a guard: a NullReference (or any other exception)
// writes one error line naming the class and the hook or handler, and the frame goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_network.hpp"
#include "platform/assets.hpp"
#include "platform/audio.hpp"
#include "platform/content_table.hpp"
#include "platform/frame_clock.hpp"
#include "platform/immediate_gui.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/preference_store.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/scheduler.hpp"

namespace soma {

class ScriptRegistry;
class SceneScript;
struct TapBinding;

struct EngineConfig {
    std::filesystem::path scenes_dir = "scenes";
    std::filesystem::path assets_dir = "assets";
    std::filesystem::path content_dir = "content";
    // The language of the texts ("en", "es"); empty takes the one kept in the preferences
    // (the learner's last choice), else English.
    std::string language;
    std::filesystem::path data_dir;  // where preferences live; empty keeps them in memory
    std::uint64_t seed = 1;
};

class Engine {
public:
    Engine(const ScriptRegistry& registry, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame of `dt` seconds, in the order above.
    void step(double dt);

    // Asks for scene `index`; it replaces the current scene at the start of the next frame.
    void load_scene(int index) { pending_load_ = index; }
    bool load_pending() const { return pending_load_.has_value(); }
    // The build index of the loaded scene (-1 before the first load).
    int loaded_scene_index() const { return scene_ ? scene_->index : -1; }
    const Scene* scene() const { return scene_.get(); }
    const std::vector<std::shared_ptr<SceneObject>>& survivors() const { return survivors_; }

    // Ends the application; frontends stop when they see it.
    void quit();
    bool quit_requested() const { return quit_requested_; }

    // Moves the root of `object` out of the scene so that it outlives scene loads.
    void survive_loads(SceneObject& object);

    // Calls handler `name` of `script` as a button would, inside the guard.
    // Returns false (one error line) when the class has no such handler.
    bool call_handler(SceneScript& script, std::string_view name);
    // Runs OnSceneLoad/OnSceneStart for scripts whose object is active and has not started.
    void run_pending_starts();

    // The object at `path`, in the scene first, then among the survivors; or nullptr.
    std::shared_ptr<SceneObject> find_object(const std::string& path) const;
    // The first object (scene order, then survivors) tagged `tag`, or nullptr.
    std::shared_ptr<SceneObject> find_with_tag(std::string_view tag) const;
    // Every object: survivors first, then the scene, parents before children.
    std::vector<std::shared_ptr<SceneObject>> all_objects() const;
    // Calls `visit(const std::shared_ptr<SceneObject>&)` on every object in the same order,
    // copying nothing; `visit` returns true to stop. The tree must not change meanwhile.
    template <class F>
    void visit_objects(F&& visit) const;
    // Every attached script not removed, in the same order.
    std::vector<std::shared_ptr<SceneScript>> scripts() const;

    DebugLog& log() { return log_; }
    Audio& audio() { return audio_; }
    Input& input() { return input_; }
    ImmediateGui& gui() { return gui_; }
    const ImmediateGui& gui() const { return gui_; }
    const FrameClock& clock() const { return clock_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    PreferenceStore& prefs() { return prefs_; }
    AdNetwork& ads() { return ads_; }
    const AdNetwork& ads() const { return ads_; }
    AssetStore& assets() { return assets_; }
    // The texts in the current language (read at the first scene load or use).
    const ContentTable& content() const;
    // The language of the texts shown ("en", "es").
    const std::string& language() const { return content().language(); }
    // Shows every text in `language` from now on, those of the loaded scene included, and keeps
    // the choice in the preferences. Returns false (one error line, nothing changed) when the
    // content folder has no such language.
    bool set_language(const std::string& language);
    // The preference that keeps the learner's language.
    static constexpr const char* kLanguagePreference = "Language";
    const ScriptRegistry& registry() const { return registry_; }
    const EngineConfig& config() const { return config_; }

    // Runs `body` for `script` inside the guard; `what` names the hook or handler.
    template <class F>
    void guarded(SceneScript& script, std::string_view what, F&& body);

private:
    void apply_load(int index);
    void deliver_taps();
    // The script a tap binding calls: the one it was bound to, or, when that one is gone (a
    // single-instance rule removed it), the live script of the same class on an object at the
    // same path, such as a survivor of an earlier load; nullptr when there is none.
    std::shared_ptr<SceneScript> tap_receiver(const TapBinding& binding) const;
    void run_due_calls();
    void update_drag();
    void run_gui_passes();
    // The scripts a walk visits: all of them, or those whose class overrides one hook.
    enum ScriptList { kAllScripts, kFrameScripts, kLateFrameScripts, kGuiScripts, kScriptLists };
    template <class Hook>
    void for_active_started(ScriptList list, Hook hook, std::string_view what);
    // Calls `visit(SceneScript&)` for every attached script of `list` (removed ones too), in
    // the order of scripts(), from the cached flat lists; scripts attached meanwhile wait for
    // the next walk.
    template <class Visit>
    void for_each_script(ScriptList list, Visit&& visit);
    void collect_scripts(std::vector<SceneScript*> (&lists)[kScriptLists]) const;
    // Started, not removed, and its object active in the hierarchy: a per-frame hook runs.
    static bool takes_hooks(const SceneScript& script);
    void drop_removed_scripts();
    void report(SceneScript& script, std::string_view what, const char* kind, const char* message);

    const ScriptRegistry& registry_;
    EngineConfig config_;
    DebugLog log_;
    Audio audio_;
    Input input_;
    ImmediateGui gui_;
    FrameClock clock_;
    Random random_;
    Scheduler scheduler_;
    PreferenceStore prefs_;
    AdNetwork ads_;
    AssetStore assets_;
    mutable std::optional<ContentTable> content_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::shared_ptr<SceneObject>> survivors_;
    std::optional<int> pending_load_;
    std::weak_ptr<SceneObject> drag_target_;
    bool quit_requested_ = false;
    bool content_reported_ = false;
    // The frame's passes walk this instead of the tree: every attached script in scripts()
    // order, rebuilt only when the tree's structure changed since it was built.
    std::vector<SceneScript*> script_lists_[kScriptLists];
    std::uint64_t script_lists_version_ = ~std::uint64_t{0};
    int script_walks_ = 0;  // walks in progress over script_lists_, which must not be rebuilt
    // For each list, whether each script took its hook in the last pass, and the count of
    // SceneObject::hook_changes() that answer holds for.
    std::vector<std::uint8_t> takes_hooks_[kScriptLists];
    std::optional<std::uint64_t> takes_hooks_at_[kScriptLists];
    // When the last look for scripts to start found none: the tree's version and the latest
    // active write then. Until either moves, no script can have become due to start.
    std::uint64_t no_starts_version_ = ~std::uint64_t{0};
    std::uint64_t no_starts_stamp_ = 0;
    std::uint64_t removals_dropped_ = 0;  // SceneScript::removals() at the last drop
};

template <class F>
void Engine::visit_objects(F&& visit) const {
    auto walk = [&](auto& self, const std::shared_ptr<SceneObject>& object) -> bool {
        if (visit(object)) return true;
        for (const auto& child : object->children())
            if (self(self, child)) return true;
        return false;
    };
    for (const auto& root : survivors_)
        if (walk(walk, root)) return;
    if (scene_)
        for (const auto& root : scene_->roots)
            if (walk(walk, root)) return;
}

}  // namespace soma

#include "platform/engine_guard.hpp"
