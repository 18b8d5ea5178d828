/*
 * Defines the script base's members that need the complete engine and class types, which the
 * header only forward-declares.
 */
#include "platform/scene_script.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/script_registry.hpp"

#include <atomic>

namespace soma {

namespace {
std::atomic<std::uint64_t> g_removals{0};
}

void SceneScript::remove_self() {
    // Nothing is freed here: the flag alone makes Scheduler::take_due drop this script's calls
    // when they fall due.
    removed_ = true;
    g_removals.fetch_add(1, std::memory_order_relaxed);
    SceneObject::note_hook_change();
}

std::uint64_t SceneScript::removals() { return g_removals.load(std::memory_order_relaxed); }

const std::string& SceneScript::class_name() const { return class_info_->name; }

void SceneScript::CallLater(std::string_view method, double delay) {
    engine_->scheduler().call_later(*this, method, delay);
}

DebugLog& SceneScript::log() const { return engine_->log(); }

}  // namespace soma
