// soma: the anatomy-learning app. `soma` runs the interactive player; `soma play` runs a
// session script headless; `soma lint` checks scene files.
#include <CLI/CLI.hpp>
#include <iostream>

#include "ads/share_settings.hpp"
#include "app/app_paths.hpp"
#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "player/session_runner.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Soma: learn human anatomy one body system at a time.\n"
                 "Without a subcommand, runs the app in the terminal."};
    app.set_version_flag("--version", std::string("soma ") + SOMA_VERSION);

    std::filesystem::path root = soma::default_data_root();
    std::string scenes, data_dir;
    app.add_option("--root", root, "Folder holding scenes/, assets/ and content/")->capture_default_str();
    app.add_option("--scenes", scenes, "Another scene folder (same file naming)");
    app.add_option("--data-dir", data_dir, "Where preferences live (default: the user's data folder)");

    auto* play = app.add_subcommand("play", "Run a session script headless and check its expectations");
    std::filesystem::path session_file;
    soma::SessionOptions options;
    std::uint64_t seed = 1;
    play->add_option("FILE", session_file, "The .session file")->required();
    play->add_option("--seed", seed, "Random seed")->capture_default_str();
    play->add_option("--start-scene", options.start_scene, "Scene to start in")->capture_default_str();
    play->add_option("--dt", options.frame_time, "Fixed frame time in seconds")->capture_default_str();
    play->add_flag("--verbose", options.verbose, "Echo each line and the debug log");

    CLI11_PARSE(app, argc, argv);

    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);

    soma::EngineConfig config;
    config.scenes_dir = scenes.empty() ? root / "scenes" : std::filesystem::path(scenes);
    config.assets_dir = root / "assets";
    config.content_dir = root / "content";
    soma::use_share_settings_file(root / "config" / "java-bridge.json");

    if (*play) {
        config.seed = seed;
        config.data_dir = data_dir;  // empty: a fresh temporary folder
        options.engine = config;
        soma::SessionRunner runner(registry, options, std::cout);
        return runner.run_file(session_file);
    }
    config.data_dir = data_dir.empty() ? soma::default_user_data_dir() : std::filesystem::path(data_dir);
    std::cout << app.help();
    return 0;
}
