#include "platform/engine.hpp"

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
    for_active_started([](SceneScript& s) { s.OnFrame(); }, "OnFrame");
    for_active_started([](SceneScript& s) { s.OnLateFrame(); }, "OnLateFrame");
    run_gui_passes();
    input_.end_frame();
    for (const auto& object : all_objects()) object->drop_removed_scripts();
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
    auto& roots = scene_->roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != root) continue;
        survivors_.push_back(*it);
        roots.erase(it);
        return;
    }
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
        std::vector<std::shared_ptr<SceneScript>> fresh;
        for (const auto& script : scripts())
            if (!script->started_ && script->object().active_in_hierarchy()) fresh.push_back(script);
        if (fresh.empty()) return;
        for (const auto& script : fresh) {
            if (script->loaded_ || script->removed()) continue;
            script->loaded_ = true;
            guarded(*script, "OnSceneLoad", [&] { script->OnSceneLoad(); });
        }
        for (const auto& script : fresh) {
            if (script->started_ || script->removed()) continue;
            script->started_ = true;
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
        for_active_started([](SceneScript& s) { s.OnImmediateGui(); }, "OnImmediateGui");
        gui_.end_pass();
    };
    for (const auto& click : clicks) pass(click);
    pass(std::nullopt);
}

template <class Hook>
void Engine::for_active_started(Hook hook, std::string_view what) {
    for (const auto& script : scripts())
        if (script->started_ && !script->removed() && script->object().active_in_hierarchy())
            guarded(*script, what, [&] { hook(*script); });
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
    for (const auto& object : all_objects())
        if (object->tag == tag) return object;
    return nullptr;
}

std::vector<std::shared_ptr<SceneObject>> Engine::all_objects() const {
    std::vector<std::shared_ptr<SceneObject>> all;
    auto collect = [&](const std::shared_ptr<SceneObject>& object) { all.push_back(object); };
    for (const auto& root : survivors_) for_each_object(root, collect);
    if (scene_)
        for (const auto& root : scene_->roots) for_each_object(root, collect);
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
