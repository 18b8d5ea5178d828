// For fuzz targets that load scenes: every script class of the app, registered once a process.
#pragma once

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"

namespace soma::fuzzing {

inline ScriptRegistry& all_scripts() {
    static ScriptRegistry registry = [] {
        ScriptRegistry r;
        register_all_scripts(r);
        return r;
    }();
    return registry;
}

}  // namespace soma::fuzzing
