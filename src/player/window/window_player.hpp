// WindowPlayer: the app in an SDL2 window with OpenGL. Each frame polls events into the
// engine's input, steps the engine by 1/60 s, draws the 3D model and the UI over it on the
// portrait canvas (letterboxed), and swaps; sounds play through SDL audio.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.hpp"

struct SDL_Window;

namespace soma {

class ScriptRegistry;

struct WindowOptions {
    int width = 0;   // window size in pixels; 0 picks a portrait size that fits the display
    int height = 0;
    int start_scene = 0;
    std::filesystem::path screenshot;  // when set: write a PNG after `frames` frames and stop
    int frames = 60;
    // Canvas points clicked as the mouse would, one every kScriptedClickInterval frames from
    // the first; with a screenshot they show a screen deeper in the app.
    std::vector<glm::vec2> clicks;
    // Keep the last click's press held (no release), so a screenshot shows it pressed.
    bool hold_last_click = false;
    // Print frame figures at the end (drawing's CPU time, whole frames' wall time) and run the
    // frames unpaced, as fast as they can be drawn.
    bool frame_stats = false;
    // Multisamples a pixel; -1 takes 4 on a GPU and none on a software rasteriser.
    int samples = -1;
};

inline constexpr int kScriptedClickInterval = 30;

// Whether there is a display to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
bool display_available();

class WindowPlayer {
public:
    // Opens the window and its GL context; nullptr (one line on stderr) when SDL cannot, or
    // when it could only draw off screen and no screenshot is asked for.
    static std::unique_ptr<WindowPlayer> open(const WindowOptions& options = {});
    ~WindowPlayer();
    WindowPlayer(const WindowPlayer&) = delete;
    WindowPlayer& operator=(const WindowPlayer&) = delete;

    // Runs the app from the start scene until it quits or the window closes. Returns the
    // exit status: 0, or 1 when a screenshot could not be written.
    int run(const ScriptRegistry& registry, const EngineConfig& config);

private:
    WindowPlayer(const WindowOptions& options, SDL_Window* window, void* context);

    WindowOptions options_;
    SDL_Window* window_;
    void* context_;  // the SDL_GLContext
};

}  // namespace soma
