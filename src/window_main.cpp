// soma-window: the app in a window. `soma` starts it when it opens a window, so that only
// this executable loads SDL, OpenGL and their libraries, and every headless command starts
// lean. It takes the folders and window options that `soma` parsed and checked.
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "ads/share_settings.hpp"
#include "app/app_paths.hpp"
#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "player/window/window_player.hpp"

// The exit status when no window would open: `soma` then runs the terminal player.
constexpr int kNoWindow = 69;

int main(int argc, char** argv) {
    CLI::App app{"soma-window: runs Soma in a window (started by `soma` and `soma window`).\n"
                 "Exits with status 69 when no window would open."};
    std::filesystem::path root = soma::default_data_root();
    std::string scenes, data_dir, language;
    app.add_option("--root", root, "Folder holding scenes/, assets/ and content/")->capture_default_str();
    app.add_option("--scenes", scenes, "Another scene folder (same file naming)");
    app.add_option("--data-dir", data_dir, "Where preferences live (default: the user's data folder)");
    app.add_option("--language", language, "Show the texts in this language (checked by soma)");
    soma::WindowOptions window_options;
    app.add_option("--start-scene", window_options.start_scene, "Scene to start in")->capture_default_str();
    app.add_option("--size", window_options.width, "Window width in pixels (the height follows the canvas)");
    app.add_option("--screenshot", window_options.screenshot, "Write a PNG of the window after --frames frames, then stop");
    app.add_option("--frames", window_options.frames, "Frames to run before the screenshot")->capture_default_str();
    std::vector<std::pair<float, float>> clicks;
    app.add_option("--click", clicks, "Click the canvas point X Y (repeatable: one every 30 frames)");
    app.add_flag("--hold", window_options.hold_last_click, "Keep the last --click held down (a screenshot shows it pressed)");
    app.add_option("--samples", window_options.samples, "Multisamples a pixel (default: 4 on a GPU, none on a software rasteriser)");
    app.add_flag("--frame-stats", window_options.frame_stats,
                 "Run frames unpaced and print the drawing's CPU time and the frame time per frame");
    CLI11_PARSE(app, argc, argv);

    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);
    soma::EngineConfig config;
    config.scenes_dir = scenes.empty() ? root / "scenes" : std::filesystem::path(scenes);
    config.assets_dir = root / "assets";
    config.content_dir = root / "content";
    if (!language.empty()) config.language = language;
    config.data_dir = data_dir.empty() ? soma::default_user_data_dir() : std::filesystem::path(data_dir);
    soma::use_share_settings_file(root / "config" / "java-bridge.json");

    // Software GL splits each frame across one thread per core by default; a frame of this
    // canvas needs two at most, and the others would only wake and spin. A value set by the
    // user stands.
    ::setenv("LP_NUM_THREADS", "2", 0);
    if (window_options.width > 0) window_options.height = window_options.width * 16 / 9;
    for (auto [x, y] : clicks) window_options.clicks.push_back({x, y});
    auto player = soma::WindowPlayer::open(window_options);
    return player ? player->run(registry, config) : kNoWindow;
}
