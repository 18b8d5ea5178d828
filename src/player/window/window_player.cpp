#include "player/window/window_player.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <string>

#include <SDL.h>

#include <vector>

#include "platform/script_registry.hpp"
#include "platform/visible_state.hpp"
#include "player/window/window_frame.hpp"
#include "player/window/window_frame_stats.hpp"
#include "player/window/window_model_cache.hpp"
#include "player/window/window_part_view.hpp"
#include "player/window/window_player_audio.hpp"
#include "player/window/window_player_input.hpp"
#include "player/window/window_player_screenshot.hpp"
#include "render/gl_info.hpp"

namespace soma {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// The longest an idle window sleeps before it runs the frames it skipped (a safety net for
// scripts that count time in their frames without showing it).
constexpr double kLongestSleep = 1.0;

// A portrait window of the canvas's shape, as tall as most of the display allows.
void default_size(int& width, int& height) {
    SDL_DisplayMode mode;
    int tallest = 960;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) tallest = std::min(1280, mode.h * 85 / 100);
    height = tallest;
    width = static_cast<int>(static_cast<float>(tallest) * kCanvasWidth / kCanvasHeight);
}

// Queues a left click at canvas point `p`, as the mouse would make it: a press, and its
// release unless `hold`.
void push_click(const CanvasView& view, glm::vec2 p, bool hold) {
    glm::vec2 at = view.to_window(p);
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    if (hold) return;
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

CanvasView window_view(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return CanvasView::fit(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

bool display_available() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<WindowPlayer> WindowPlayer::open(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "soma: cannot start the video system: " << SDL_GetError() << "\n";
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen: right for a screenshot, but a
    // window nobody can see or close is no way to run the app.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && options.screenshot.empty()) {
        std::cerr << "soma: no display to open a window on (video driver " << driver << ")\n";
        SDL_Quit();
        return nullptr;
    }
    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) default_size(width, height);
    // OpenGL 3.3 core, multisampled where the driver offers it, else without. A software
    // rasteriser pays for every sample in fill time, so there the window goes without unless
    // --samples asks; shapes and glyphs are antialiased by their shader either way.
    std::vector<int> tries = {options.samples < 0 ? 4 : options.samples, 0};
    for (size_t i = 0; i < tries.size(); ++i) {
        int samples = tries[i];
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        SDL_Window* window = SDL_CreateWindow("Soma", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) continue;
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context && samples > 0 && options.samples < 0 && gl_is_software()) {
            SDL_GL_DeleteContext(context);  // try again without samples
            SDL_DestroyWindow(window);
            continue;
        }
        if (context) {
            SDL_GL_SetSwapInterval(1);  // vsync where there is one; the loop paces itself anyway
            return std::unique_ptr<WindowPlayer>(new WindowPlayer(options, window, context));
        }
        SDL_DestroyWindow(window);
    }
    std::cerr << "soma: cannot open a window with OpenGL 3.3: " << SDL_GetError() << "\n";
    SDL_Quit();
    return nullptr;
}

WindowPlayer::WindowPlayer(const WindowOptions& options, SDL_Window* window, void* context)
    : options_(options), window_(window), context_(context) {}

WindowPlayer::~WindowPlayer() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

int WindowPlayer::run(const ScriptRegistry& registry, const EngineConfig& config) {
    std::string error;
    auto renderer = Renderer::create({.font_file = config.assets_dir / "fonts" / "DejaVuSans.ttf"}, error);
    if (!renderer) {
        std::cerr << "soma: cannot draw: " << error << "\n";
        return 1;
    }
    Engine engine(registry, config);
    // Info lines are for sessions and tests (the launcher grid writes ten a pass); errors go to the console.
    engine.log().add_sink(stderr_sink(LogLevel::Error));
    SdlAudio audio(engine.assets().root(), engine.log());
    engine.audio().set_backend(&audio);
    ModelCache models(engine.assets(), engine.log());
    WindowInput input;
    FrameStats stats;

    engine.load_scene(options_.start_scene);
    int status = 0;
    Uint64 next_frame = SDL_GetPerformanceCounter();
    const Uint64 frame_ticks = SDL_GetPerformanceFrequency() / 60;
    // What the window shows: a frame that would draw the same picture is not drawn.
    std::optional<std::uint64_t> drawn_state;
    for (int frame = 1;; ++frame) {
        stats.begin_frame();
        bool closed = false;
        CanvasView pointer_view = window_view(window_);
        size_t click = static_cast<size_t>(frame / kScriptedClickInterval);
        if (frame % kScriptedClickInterval == 0 && click >= 1 && click <= options_.clicks.size())
            push_click(pointer_view, options_.clicks[click - 1], options_.hold_last_click && click == options_.clicks.size());
        bool had_events = false;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            had_events = true;
            if (event.type == SDL_QUIT) closed = true;
            input.handle(event, engine, pointer_view);
        }
        if (closed) break;
        input.begin_frame(engine);
        engine.step(kFrameTime);
        if (engine.quit_requested()) break;

        std::uint64_t state = visible_state(engine);
        bool unchanged = !had_events && drawn_state == state;
        if (unchanged && options_.screenshot.empty() && !options_.frame_stats) {
            // Nothing to draw: sleep until input arrives or the engine has something due, then
            // run the frames slept through undrawn, so its clock and CallLater delays keep real time.
            next_frame += frame_ticks;
            double due = std::min(next_due_in(engine).value_or(kLongestSleep), kLongestSleep);
            Uint64 wake = next_frame + static_cast<Uint64>(due * static_cast<double>(SDL_GetPerformanceFrequency()));
            Uint64 now = SDL_GetPerformanceCounter();
            if (wake > now) SDL_WaitEventTimeout(nullptr, static_cast<int>((wake - now) * 1000 / SDL_GetPerformanceFrequency()));
            for (now = SDL_GetPerformanceCounter(); now >= next_frame + frame_ticks && !engine.quit_requested(); next_frame += frame_ticks) {
                input.begin_frame(engine);
                engine.step(kFrameTime);
            }
            if (engine.quit_requested()) break;
            continue;
        }
        drawn_state = state;

        stats.begin_draw();
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        draw_app_frame(*renderer, models, engine, input.held_point(), width, height);
        stats.end_draw();

        if (!options_.screenshot.empty() && frame >= options_.frames) {
            if (!save_screenshot(*renderer, options_.screenshot, width, height)) {
                std::cerr << "soma: cannot write " << options_.screenshot << "\n";
                status = 1;
            }
            break;
        }
        SDL_GL_SwapWindow(window_);
        if (options_.frame_stats) {
            renderer->finish();  // the frame counts until the GPU has drawn it
            stats.end_frame();
            continue;            // unpaced: as fast as frames can be drawn
        }

        // A fixed 1/60 s step wants a frame every 1/60 s of real time, vsync or not.
        next_frame += frame_ticks;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next_frame) {
            SDL_Delay(static_cast<Uint32>((next_frame - now) * 1000 / SDL_GetPerformanceFrequency()));
        } else if (now - next_frame > frame_ticks * 10) {
            next_frame = now;  // fell far behind (a stall): start pacing afresh
        }
    }
    engine.audio().set_backend(nullptr);
    if (options_.frame_stats) stats.print(std::cout);
    return status;
}

}  // namespace soma
