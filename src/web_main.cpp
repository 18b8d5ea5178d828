// The browser build's entry point: the Emscripten glue between the page (soma-page.js) and
// WebHost. The page calls the soma_* functions below with CSS pixels; the app calls back into
// the page (Module.somaX) to save the preferences, play sounds, update the accessible mirror
// and report its first frame. PageLoop decides which animation frames run and draw: while
// nothing changes the animation frames stop, and input, a timer for the engine's next due
// work, or the page coming back into view start them again.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "ads/share_settings.hpp"
#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "player/web/page_loop.hpp"
#include "player/web/web_host.hpp"
#include "player/window/window_frame.hpp"
#include "player/window/window_model_cache.hpp"
#include "render/renderer.hpp"

namespace {

using soma::WebHost;

constexpr double kFrameTime = 1.0 / 60.0;
constexpr const char* kData = "/soma";      // the preloaded scenes, assets, content and config
constexpr const char* kPrefs = "/prefs";    // IndexedDB, mounted and read by the page first

// Sounds through the page's Web Audio: the clip's file and its gain with the master volume.
class WebAudio : public soma::AudioBackend {
public:
    void play(const soma::SoundClip& clip, float gain) override {
        std::string file = std::string(kData) + "/assets/" + clip.path;
        EM_ASM({ Module.somaPlay(UTF8ToString($0), $1); }, file.c_str(), gain * master_);
    }
    void set_master_volume(float volume) override { master_ = volume; }

private:
    float master_ = 1.0f;
};

struct App {
    soma::ScriptRegistry registry;
    std::unique_ptr<WebHost> host;
    std::unique_ptr<soma::PageLoop> loop;
    long wake_timer = 0;  // the pending wake-up timeout, 0 when none
    std::unique_ptr<soma::Renderer> renderer;
    std::unique_ptr<soma::ModelCache> models;
    WebAudio audio;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    struct stat prefs_seen {};
    struct stat record_seen {};  // the learner's practice record, kept in the same folder
    bool drawn = false;
};

App& app() {
    static App value;
    return value;
}

// Whether `name` in the preferences folder changed since `seen`; updates `seen`.
bool changed(const char* name, struct stat& seen) {
    struct stat now {};
    std::string file = std::string(kPrefs) + "/" + name;
    if (stat(file.c_str(), &now) != 0) return false;
    if (now.st_mtime == seen.st_mtime && now.st_size == seen.st_size && now.st_ino == seen.st_ino) return false;
    seen = now;
    return true;
}

// Saves the preferences folder to IndexedDB after the preferences or the practice record
// were written.
void persist_if_written() {
    App& a = app();
    bool prefs = changed("prefs.json", a.prefs_seen);
    bool record = changed("practice.json", a.record_seen);
    if (prefs || record) EM_ASM({ Module.somaPersist(); });
}

double now_seconds() { return emscripten_get_now() / 1000.0; }

void quit() {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.somaQuit(); });
}

void wake_timer_fired(void*);

// Starts the animation frames again after the loop woke up.
void resume() {
    App& a = app();
    if (a.wake_timer != 0) {
        emscripten_clear_timeout(a.wake_timer);
        a.wake_timer = 0;
    }
    emscripten_resume_main_loop();
}

// Stops the animation frames and sets the timer for the engine's next due work.
void sleep() {
    App& a = app();
    emscripten_pause_main_loop();
    if (a.wake_timer != 0) emscripten_clear_timeout(a.wake_timer);
    a.wake_timer = 0;
    if (auto wait = a.loop->sleep_for(now_seconds())) a.wake_timer = emscripten_set_timeout(wake_timer_fired, *wait * 1000.0, nullptr);
}

void wake_timer_fired(void*) {
    App& a = app();
    a.wake_timer = 0;
    bool woke = a.loop->timer(now_seconds());
    persist_if_written();
    if (a.host->engine().quit_requested()) return quit();
    if (woke) {
        resume();
    } else if (auto wait = a.loop->sleep_for(now_seconds())) {
        a.wake_timer = emscripten_set_timeout(wake_timer_fired, *wait * 1000.0, nullptr);
    }
}

void frame() {
    App& a = app();
    bool draw = a.loop->animation_frame(now_seconds());
    persist_if_written();
    if (a.host->engine().quit_requested()) return quit();
    if (draw) {
        emscripten_webgl_make_context_current(a.context);
        int width = 0, height = 0;
        emscripten_get_canvas_element_size("#soma-canvas", &width, &height);
        soma::draw_app_frame(*a.renderer, *a.models, a.host->engine(), a.host->held_point(), width, height);
        if (auto mirror = a.host->mirror_if_changed()) EM_ASM({ Module.somaMirror(UTF8ToString($0)); }, mirror->c_str());
        if (!a.drawn) {
            a.drawn = true;
            EM_ASM({ Module.somaFirstFrame(); });
        }
    }
    if (a.loop->asleep()) sleep();
}

// Every input passes here first: the frames slept through run, then the host takes it.
WebHost& host_for_input() {
    App& a = app();
    if (a.loop->input(now_seconds())) resume();
    return *a.host;
}

EM_BOOL visibility_changed(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    App& a = app();
    if (event->hidden) {
        a.loop->hide();
        sleep();
    } else if (a.loop->show(now_seconds())) {
        resume();
    }
    return EM_FALSE;
}

}  // namespace

extern "C" {

// A resize clears the canvas: the next frame draws it again.
EMSCRIPTEN_KEEPALIVE void soma_resize(float width, float height, float ratio) {
    App& a = app();
    a.host->resize(width, height, ratio);
    if (a.loop->redraw()) resume();
}
EMSCRIPTEN_KEEPALIVE void soma_pointer_down(float x, float y) { host_for_input().pointer_down(x, y); }
EMSCRIPTEN_KEEPALIVE void soma_pointer_move(float x, float y) { host_for_input().pointer_move(x, y); }
EMSCRIPTEN_KEEPALIVE void soma_pointer_up() { host_for_input().pointer_up(); }
EMSCRIPTEN_KEEPALIVE void soma_wheel(int notches) { host_for_input().wheel(notches); }
EMSCRIPTEN_KEEPALIVE void soma_back() { host_for_input().back(); }
EMSCRIPTEN_KEEPALIVE void soma_press_mirror(int index) { host_for_input().press_mirror(index); }

// Frames drawn so far, for tests: it stays put while the page sleeps.
EMSCRIPTEN_KEEPALIVE int soma_frames_drawn() { return static_cast<int>(app().loop->frames_drawn()); }

// Every finger on the canvas: `count` x, y pairs in CSS pixels.
EMSCRIPTEN_KEEPALIVE void soma_touches(int count, const float* xy) {
    std::vector<glm::vec2> fingers;
    for (int i = 0; i < count; ++i) fingers.push_back({xy[2 * i], xy[2 * i + 1]});
    host_for_input().touches(fingers);
}

// Text the learner typed (UTF-8), "\b" for a backspace and "\n" for enter.
EMSCRIPTEN_KEEPALIVE void soma_type(const char* text) { host_for_input().type_text(text); }

// Keys the page passes on: 1 left, 2 right (the walking figure), 3 zoom in, 4 zoom out.
EMSCRIPTEN_KEEPALIVE void soma_key(int key, int down) {
    WebHost& host = host_for_input();
    switch (key) {
        case 1: host.key(soma::Key::Left, down != 0); break;
        case 2: host.key(soma::Key::Right, down != 0); break;
        case 3: if (down) host.wheel(1); break;
        case 4: if (down) host.wheel(-1); break;
        default: break;
    }
}

// The app's state as JSON, for tests and automation (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* soma_state() {
    static std::string text;
    text = app().host->state_json();
    return text.c_str();
}

}  // extern "C"

int main() {
    App& a = app();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.antialias = true;
    attributes.depth = true;
    a.context = emscripten_webgl_create_context("#soma-canvas", &attributes);
    if (a.context <= 0) {
        EM_ASM({ console.error("soma: the canvas gives no WebGL 2 context"); });
        return 1;
    }
    emscripten_webgl_make_context_current(a.context);
    std::string error;
    a.renderer = soma::Renderer::create({.font_file = std::string(kData) + "/assets/fonts/DejaVuSans.ttf"}, error);
    if (!a.renderer) {
        EM_ASM({ console.error("soma: " + UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    soma::register_all_scripts(a.registry);
    soma::EngineConfig config;
    config.scenes_dir = std::string(kData) + "/scenes";
    config.assets_dir = std::string(kData) + "/assets";
    config.content_dir = std::string(kData) + "/content";
    config.data_dir = kPrefs;
    soma::use_share_settings_file(std::string(kData) + "/config/java-bridge.json");
    a.host = std::make_unique<WebHost>(a.registry, config, [](const std::string& line) {
        EM_ASM({ console.error("soma: " + UTF8ToString($0)); }, line.c_str());
    });
    a.host->engine().audio().set_backend(&a.audio);
    a.models = std::make_unique<soma::ModelCache>(a.host->engine().assets(), a.host->engine().log());
    a.loop = std::make_unique<soma::PageLoop>(*a.host, kFrameTime);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibility_changed);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
