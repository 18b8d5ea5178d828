// WebHost: the app as the browser page drives it, with no browser API in it (the Emscripten
// glue in web_main.cpp calls it), so it runs and is tested natively too. It maps the page's
// pointer, touches, wheel and keys in CSS pixels onto the canvas, runs frames, and describes
// the screen for the page's accessible mirror and for tests.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.hpp"
#include "player/reading/screen_reading.hpp"
#include "player/window/window_swipe.hpp"
#include "render/canvas_view.hpp"

namespace soma {

class ScriptRegistry;

class WebHost {
public:
    // Starts the app in scene 0 and runs its first frame; `on_error` (if given) gets every
    // error line of the app's log from the start (the page writes them on its console).
    WebHost(const ScriptRegistry& registry, const EngineConfig& config,
            std::function<void(const std::string&)> on_error = {});

    // The canvas element's size in CSS pixels and the device pixel ratio.
    void resize(float css_width, float css_height, float pixel_ratio);

    // The mouse, or a single finger: a press taps what is drawn on top there (the ads first,
    // then a button), clicks the immediate-mode GUI and starts a drag on the model.
    void pointer_down(float x, float y);
    void pointer_move(float x, float y);
    void pointer_up();
    // Every finger on the canvas now (CSS pixels). One finger is the pointer; two or more are
    // touches for a pinch; none lifts them all.
    void touches(const std::vector<glm::vec2>& fingers);
    // Wheel notches: positive zooms in, as fingers moving apart would.
    void wheel(int notches);
    void key(Key key, bool down);
    // Text typed on a keyboard (UTF-8; "\b" a backspace, "\n" enter), for the search field.
    void type_text(const std::string& text);
    // The back key (Escape, the browser's back gesture): closes a full-screen ad, else the app
    // gets one press of its back key.
    void back();
    // Presses the mirror's button `index` (the order of the last mirror).
    void press_mirror(int index);

    // Runs one frame of `dt` seconds. The mute choice is kept in the preferences, so it lasts
    // past a reload of the page (the desktop app keeps it for the run only).
    void frame(double dt);

    // The screen for the accessible mirror, as JSON {title, texts, buttons, notice}, when it
    // changed since the last call; else nullopt.
    std::optional<std::string> mirror_if_changed();
    // The app's state for tests and automation, as JSON: scene, title, camera, model facing,
    // master volume, preferences asked for, the buttons with their rectangles in CSS pixels.
    std::string state_json();

    // The canvas point of a press still held (its button is drawn pressed), if any.
    std::optional<glm::vec2> held_point() const {
        return pointer_held_ ? std::optional<glm::vec2>(pointer_at_) : std::nullopt;
    }

    Engine& engine() { return *engine_; }
    const CanvasView& view() const { return view_; }

private:
    glm::vec2 to_canvas(float x, float y) const;
    void restore_mute();
    void remember_mute();
    void press(glm::vec2 canvas_point);

    std::unique_ptr<Engine> engine_;
    CanvasView view_;
    float pixel_ratio_ = 1.0f;
    bool pointer_held_ = false;
    glm::vec2 pointer_at_{0.0f};          // canvas point of the pointer while held
    std::vector<glm::vec2> fingers_;      // canvas points of the fingers now
    std::vector<glm::vec2> fingers_then_; // where they were at the last frame
    bool pinching_ = false;               // two or more fingers are down, or were at the last frame
    float wheel_spread_ = 0.0f;
    bool wheel_touching_ = false;
    bool back_pressed_ = false;           // the back key is held for one frame
    std::vector<ReadButton> mirror_buttons_;
    std::string last_mirror_;
    bool muted_ = false;
    SwipeTracker swipe_;                  // a quick horizontal stroke turns a detail screen's description
};

}  // namespace soma
