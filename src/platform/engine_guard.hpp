// The guard every hook and handler runs in (see Engine::guarded).
#pragma once

#include "platform/engine.hpp"
#include "platform/ref.hpp"

namespace soma {

template <class F>
void Engine::guarded(SceneScript& script, std::string_view what, F&& body) {
    try {
        body();
    } catch (const NullReference& error) {
        report(script, what, "NullReferenceException", error.what());
    } catch (const std::exception& error) {
        report(script, what, "Exception", error.what());
    }
}

}  // namespace soma
