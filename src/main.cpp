// soma: the anatomy-learning app. `soma` runs the interactive player; `soma play` runs a
// session script headless; `soma lint` checks scene files.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/app_paths.hpp"
#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "player/session_runner.hpp"
#ifdef SOMA_HAS_WINDOW
#include "player/window_player.hpp"
#endif

namespace soma {
// The terminal player; weak so that `soma` links before it lands (then it is null).
[[gnu::weak]] int run_terminal_player(const ScriptRegistry& registry, const EngineConfig& config);
}  // namespace soma

int main(int argc, char** argv) {
    CLI::App app{"Soma: learn human anatomy one body system at a time.\n"
                 "Without a subcommand, runs the app in a window when there is a display, else in the terminal."};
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

#ifdef SOMA_HAS_WINDOW
    auto* window = app.add_subcommand("window", "Run the app in a window");
    soma::WindowOptions window_options;
    window->add_option("--start-scene", window_options.start_scene, "Scene to start in")->capture_default_str();
    window->add_option("--size", window_options.width, "Window width in pixels (the height follows the canvas)");
    window->add_option("--screenshot", window_options.screenshot, "Write a PNG of the window after --frames frames, then stop");
    window->add_option("--frames", window_options.frames, "Frames to run before the screenshot")->capture_default_str();
    std::vector<std::pair<float, float>> clicks;
    window->add_option("--click", clicks, "Click the canvas point X Y (repeatable: one every 30 frames)");
#endif

    CLI11_PARSE(app, argc, argv);

    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);

    soma::EngineConfig config;
    config.scenes_dir = scenes.empty() ? root / "scenes" : std::filesystem::path(scenes);
    config.assets_dir = root / "assets";
    config.content_dir = root / "content";

    if (*play) {
        config.seed = seed;
        config.data_dir = data_dir;  // empty: a fresh temporary folder
        options.engine = config;
        soma::SessionRunner runner(registry, options, std::cout);
        return runner.run_file(session_file);
    }
    config.data_dir = data_dir.empty() ? soma::default_user_data_dir() : std::filesystem::path(data_dir);
#ifdef SOMA_HAS_WINDOW
    if (*window || (app.get_subcommands().empty() && soma::display_available())) {
        if (window_options.width > 0) window_options.height = window_options.width * 16 / 9;
        for (auto [x, y] : clicks) window_options.clicks.push_back({x, y});
        if (auto player = soma::WindowPlayer::open(window_options)) return player->run(registry, config);
        if (*window) return 1;
    }
#endif
    if (&soma::run_terminal_player) return soma::run_terminal_player(registry, config);
    std::cout << app.help();
    return 0;
}
