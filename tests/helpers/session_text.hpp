// Runs session text through the session runner over a folder of fixture scenes, for tests of
// the session language: the exit status and everything the runner printed.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "player/session/session_runner.hpp"

namespace soma::testing {

struct SessionOutcome {
    int status;
    std::string output;
};

// Options over tests/fixtures/<area>/, with the shipped assets and string tables.
inline SessionOptions fixture_session_options(const std::string& area) {
    SessionOptions options;
    options.engine.scenes_dir = std::filesystem::path(SOMA_TEST_FIXTURES) / area;
    options.engine.assets_dir = std::filesystem::path(SOMA_SOURCE_DIR) / "assets";
    options.engine.content_dir = std::filesystem::path(SOMA_SOURCE_DIR) / "content";
    return options;
}

inline SessionOutcome run_session_text(const std::string& text, const SessionOptions& options) {
    ScriptRegistry registry;
    register_all_scripts(registry);
    std::ostringstream out;
    SessionRunner runner(registry, options, out);
    int status = runner.run_text(text, "test.session");
    return {status, out.str()};
}

}  // namespace soma::testing
