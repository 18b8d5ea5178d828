#include "platform/engine.hpp"

#include "platform/part_view.hpp"
#include "platform/pointer_pick.hpp"
#include "platform/scene_loader.hpp"
#include "platform/script_registry.hpp"

namespace soma {

Engine::Engine(const ScriptRegistry& registry, EngineConfig config)
    : registry_(registry),
      config_(std::move(config)),
      random_(config_.seed),
      scheduler_(log_),
      prefs_(config_.data_dir, &log_),
      assets_(config_.assets_dir) {}

Engine::~Engine() = default;

void Engine::step(double dt) {
    clock_.advance(dt);
    scheduler_.set_now(clock_.time());
    // First, so that a load sent anywhere in a frame is answered its latency later.
    ads_.advance(dt);
    if (pending_load_) {
        int index = *pending_load_;
        pending_load_.reset();
        apply_load(index);
    }
    run_pending_starts();
    deliver_taps();
    run_due_calls();
    update_drag();
    run_pending_starts();
    for_active_started(kFrameScripts, [](SceneScript& s) { s.OnFrame(); }, "OnFrame");
    for_active_started(kLateFrameScripts, [](SceneScript& s) { s.OnLateFrame(); }, "OnLateFrame");
    update_part_views(*this, static_cast<float>(dt));
    run_gui_passes();
    input_.end_frame();
    drop_removed_scripts();
}

void Engine::drop_removed_scripts() {
    if (removals_dropped_ == SceneScript::removals()) return;
    removals_dropped_ = SceneScript::removals();
    std::vector<SceneObject*> holders;
    for_each_script(kAllScripts, [&](SceneScript& script) {
        if (script.removed()) holders.push_back(script.object_);
    });
    // After the walk: dropping frees the scripts the list points to.
    for (SceneObject* object : holders) object->drop_removed_scripts();
}

void Engine::apply_load(int index) {
    // Content problems are reported with the first load, once the frontend's log sinks are attached.
    if (!content_reported_) {
        content_reported_ = true;
        for (const auto& problem : content().problems()) log_.error(problem);
    }
    auto file = scene_file_for(config_.scenes_dir, index);
    if (!file) {
        log_.error(missing_scene_message(config_.scenes_dir, index));
        return;
    }
    SceneLoadContext context{registry_, assets_, content(), [this](SceneScript& script, SceneObject& object) {
                                 script.object_ = &object;
                                 script.engine_ = this;
                             }};
    try {
        LoadedScene loaded = load_scene_file(*file, context);
        for (const auto& warning : loaded.warnings) log_.error(warning);
        loaded.scene->index = index;
        // The old scene goes here: its scripts, and with them their pending calls.
        scene_ = std::move(loaded.scene);
        SceneObject::structure_changed();
        drag_target_.reset();
    } catch (const SceneError& error) {
        log_.error(error.what());  // the current scene keeps running
    }
}

void Engine::quit() {
    quit_requested_ = true;
    prefs_.save();
}

void Engine::survive_loads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    root->survives_loads = true;
    if (!scene_) return;
    if (auto taken = scene_->take_root(*root)) survivors_.push_back(std::move(taken));
}

bool Engine::call_handler(SceneScript& script, std::string_view name) {
    const HandlerInfo* handler = script.class_info().handler(name);
    if (!handler) {
        log_.error(script.class_name() + " has no handler '" + std::string(name) + "'");
        return false;
    }
    guarded(script, name, [&] { handler->call(script); });
    return true;
}

void Engine::run_pending_starts() {
    // Starting a script can show more objects; their scripts start in the same call.
    for (int round = 0; round < 16; ++round) {
        // Only a new script or an object shown can make a script due to start.
        if (no_starts_version_ == SceneObject::structure_version() && no_starts_stamp_ == SceneObject::latest_write_stamp())
            return;
        std::uint64_t version = SceneObject::structure_version(), stamp = SceneObject::latest_write_stamp();
        std::vector<SceneScript*> fresh;
        for_each_script(kAllScripts, [&](SceneScript& script) {
            if (!script.started_ && !script.removed() && script.object().active_in_hierarchy()) fresh.push_back(&script);
        });
        if (fresh.empty()) {
            no_starts_version_ = version;
            no_starts_stamp_ = stamp;
            return;
        }
        for (SceneScript* script : fresh) {
            if (script->loaded_ || script->removed()) continue;
            script->loaded_ = true;
            guarded(*script, "OnSceneLoad", [&] { script->OnSceneLoad(); });
        }
        for (SceneScript* script : fresh) {
            if (script->started_ || script->removed()) continue;
            script->started_ = true;
            SceneObject::note_hook_change();
            guarded(*script, "OnSceneStart", [&] { script->OnSceneStart(); });
        }
    }
}

void Engine::deliver_taps() {
    for (const auto& weak : input_.take_taps()) {
        auto button = weak.lock();
        if (!button || !button->ui || button->ui->kind != UiKind::Button || !button->active_in_hierarchy()) continue;
        for (const auto& binding : button->ui->on_tap)
            if (auto script = tap_receiver(binding)) call_handler(*script, binding.handler);
    }
}

std::shared_ptr<SceneScript> Engine::tap_receiver(const TapBinding& binding) const {
    auto bound = binding.script.lock();
    if (bound && !bound->removed()) return bound;
    const std::string class_name = binding.call.substr(0, binding.call.find('.'));
    std::shared_ptr<SceneObject> candidates[] = {scene_ ? scene_->find(binding.target) : nullptr,
                                                 soma::find_object(survivors_, binding.target)};
    for (const auto& object : candidates) {
        if (!object) continue;
        for (const auto& script : object->scripts())
            if (script->class_name() == class_name && !script->removed()) return script;
    }
    return nullptr;
}

void Engine::run_due_calls() {
    for (const auto& call : scheduler_.take_due(clock_.time()))
        if (!call.script->removed()) guarded(*call.script, call.handler->name, [&] { call.handler->call(*call.script); });
}

void Engine::update_drag() {
    if (auto press = input_.take_pointer_press()) drag_target_ = pick_collider(*this, *press);
    if (!input_.pointer_held()) {
        drag_target_.reset();
        return;
    }
    auto target = drag_target_.lock();
    if (!target || !target->active_in_hierarchy()) return;
    auto scripts = target->scripts();
    for (const auto& script : scripts)
        if (script->started_ && !script->removed()) guarded(*script, "OnPointerDrag", [&] { script->OnPointerDrag(); });
}

void Engine::run_gui_passes() {
    auto clicks = input_.take_gui_clicks();
    auto pass = [&](std::optional<glm::vec2> click) {
        gui_.begin_pass(click);
        for_active_started(kGuiScripts, [](SceneScript& s) { s.OnImmediateGui(); }, "OnImmediateGui");
        gui_.end_pass();
    };
    for (const auto& click : clicks) pass(click);
    pass(std::nullopt);
}

bool Engine::takes_hooks(const SceneScript& script) {
    return script.started_ && !script.removed() && script.object().active_in_hierarchy();
}

template <class Hook>
void Engine::for_active_started(ScriptList list, Hook hook, std::string_view what) {
    if (script_lists_version_ != SceneObject::structure_version() && script_walks_ > 0) {
        // A walk inside a walk after the tree changed: every script is asked afresh.
        for_each_script(list, [&](SceneScript& script) {
            if (takes_hooks(script)) guarded(script, what, [&] { hook(script); });
        });
        return;
    }
    // Each script is asked whether it takes the hook in the state it is reached in. The
    // answers found while nothing that decides them moved are kept for the next pass: a frame
    // in which nothing changes reads one flag a script and never goes to its object, which in
    // a large scene lies far away in memory.
    const std::uint64_t start = SceneObject::hook_changes();
    std::vector<std::uint8_t>& answers = takes_hooks_[list];
    bool known = takes_hooks_at_[list] == start;
    bool unchanged = true;
    size_t index = 0;
    for_each_script(list, [&](SceneScript& script) {
        size_t i = index++;
        if (unchanged && SceneObject::hook_changes() != start) unchanged = known = false;
        bool takes = known ? answers[i] != 0 : takes_hooks(script);
        if (!known && unchanged) {
            if (answers.size() <= i) answers.resize(i + 1);
            answers[i] = takes;
        }
        if (takes) guarded(script, what, [&] { hook(script); });
    });
    // The answers stand for the next pass only if every one was found in the same state.
    if (unchanged && SceneObject::hook_changes() == start) {
        answers.resize(index);
        takes_hooks_at_[list] = start;
    } else {
        takes_hooks_at_[list].reset();
    }
}

template <class Visit>
void Engine::for_each_script(ScriptList list, Visit&& visit) {
    bool stale = script_lists_version_ != SceneObject::structure_version();
    if (stale && script_walks_ > 0) {
        // A walk inside a walk, after the tree changed: the outer walk keeps its lists.
        std::vector<SceneScript*> fresh[kScriptLists];
        collect_scripts(fresh);
        for (SceneScript* script : fresh[list]) visit(*script);
        return;
    }
    if (stale) {
        script_lists_version_ = SceneObject::structure_version();
        collect_scripts(script_lists_);
    }
    struct Walk {
        int& walks;
        explicit Walk(int& w) : walks(w) { ++walks; }
        ~Walk() { --walks; }
    } walk(script_walks_);
    // Nothing frees a script during a walk: loads wait for the next frame, drops for its end.
    for (SceneScript* script : script_lists_[list]) visit(*script);
}

void Engine::collect_scripts(std::vector<SceneScript*> (&lists)[kScriptLists]) const {
    for (auto& list : lists) list.clear();
    visit_objects([&](const std::shared_ptr<SceneObject>& object) {
        for (const auto& script : object->scripts()) {
            SceneScript* s = script.get();
            lists[kAllScripts].push_back(s);
            if (s->hooks_ & kHookFrame) lists[kFrameScripts].push_back(s);
            if (s->hooks_ & kHookLateFrame) lists[kLateFrameScripts].push_back(s);
            if (s->hooks_ & kHookImmediateGui) lists[kGuiScripts].push_back(s);
        }
        return false;
    });
}

void Engine::report(SceneScript& script, std::string_view what, const char* kind, const char* message) {
    log_.error(std::string(kind) + " in " + script.class_name() + "." + std::string(what) + " (" + script.object().path() +
               "): " + message);
}

std::shared_ptr<SceneObject> Engine::find_object(const std::string& path) const {
    if (scene_)
        if (auto found = scene_->find(path)) return found;
    return soma::find_object(survivors_, path);
}

std::shared_ptr<SceneObject> Engine::find_with_tag(std::string_view tag) const {
    std::shared_ptr<SceneObject> found;
    visit_objects([&](const std::shared_ptr<SceneObject>& object) {
        if (object->tag == tag) found = object;
        return found != nullptr;
    });
    return found;
}

std::vector<std::shared_ptr<SceneObject>> Engine::all_objects() const {
    std::vector<std::shared_ptr<SceneObject>> all;
    visit_objects([&](const std::shared_ptr<SceneObject>& object) {
        all.push_back(object);
        return false;
    });
    return all;
}

std::vector<std::shared_ptr<SceneScript>> Engine::scripts() const {
    std::vector<std::shared_ptr<SceneScript>> all;
    for (const auto& object : all_objects())
        for (const auto& script : object->scripts())
            if (!script->removed()) all.push_back(script);
    return all;
}

}  // namespace soma
