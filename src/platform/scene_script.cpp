#include "platform/scene_script.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

const std::string& SceneScript::class_name() const { return class_info_->name; }

void SceneScript::CallLater(std::string_view method, double delay) {
    engine_->scheduler().call_later(*this, method, delay);
}

DebugLog& SceneScript::log() const { return engine_->log(); }

}  // namespace soma
