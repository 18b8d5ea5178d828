/*
 * Feeds the page's input to an Engine it owns, steps that engine and describes the result as JSON.
 * Pointer, key and text calls reach the engine's Input at once, while pinching fingers and wheel
 * notches are only stored and become touches in frame(), just before the step. Points are
 * converted from CSS to canvas pixels on entry, so the held point, the fingers and the swipe
 * tracker share one unit. mirror_if_changed() also keeps the button list that press_mirror()
 * indexes, so the mirror must be read before its buttons can be pressed.
 */
#include "player/web/web_host.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "platform/pointer_pick.hpp"
#include "platform/script_registry.hpp"
#include "player/window/window_ads_view.hpp"
#include "player/window/window_pinch.hpp"
#include "player/window/window_ui_layer.hpp"

namespace soma {
namespace {

using nlohmann::json;

json vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// The preference that keeps the learner's mute choice across page loads.
constexpr const char* kMutedKey = "WebMuted";

// The live script of class `name`, or nullptr.
SceneScript* find_script(Engine& engine, std::string_view name) {
    // The first match wins. The pointer is borrowed from the object that holds the script, so
    // callers use it at once and don't store it.
    for (const auto& object : engine.all_objects())
        for (const auto& script : object->scripts())
            if (script->class_name() == name) return script.get();
    return nullptr;
}

}  // namespace

WebHost::WebHost(const ScriptRegistry& registry, const EngineConfig& config,
                 std::function<void(const std::string&)> on_error)
    : engine_(std::make_unique<Engine>(registry, config)), view_(CanvasView::fit(kCanvasWidth, kCanvasHeight)) {
    // The sink goes in before scene 0 loads, so errors from the load and the first frame reach the
    // page too.
    if (on_error)
        engine_->log().add_sink([on_error](const LogLine& line) {
            if (line.level == LogLevel::Error) on_error(line.text);
        });
    engine_->load_scene(0);
    engine_->step(1.0 / 60.0);
    restore_mute();
}

void WebHost::restore_mute() {
    if (engine_->prefs().get_int(kMutedKey).value_or(0) == 0) return;
    // Through the mute button's own handler, so the home screen shows the choice too.
    if (SceneScript* sound = find_script(*engine_, "Sound")) engine_->call_handler(*sound, "SoundOn");
    // Read back from the volume, not assumed: if the scene has no Sound script, nothing was muted
    // and muted_ stays false.
    muted_ = engine_->audio().master_volume() == 0.0f;
}

void WebHost::remember_mute() {
    bool muted = engine_->audio().master_volume() == 0.0f;
    // This runs after every step, so the preference is written only when the mute state flips.
    if (muted == muted_) return;
    muted_ = muted;
    engine_->prefs().set_int(kMutedKey, muted ? 1 : 0);
}

void WebHost::resize(float css_width, float css_height, float pixel_ratio) {
    view_ = CanvasView::fit(css_width, css_height);
    pixel_ratio_ = pixel_ratio > 0 ? pixel_ratio : 1.0f;
}

glm::vec2 WebHost::to_canvas(float x, float y) const { return view_.to_canvas({x, y}); }

void WebHost::press(glm::vec2 canvas_point) {
    if (ad_takes_click(*engine_, canvas_point)) return;  // the ads are drawn over everything
    Input& input = engine_->input();
    // What the last frame drew is what the learner touched.
    const auto items = ui_draw_order(*engine_);
    auto button = button_under(items, canvas_point);
    if (button) input.tap(button);
    // The swipe tracker is told whether the press began on a button, and gets the engine's clock
    // rather than real time, as the release does.
    swipe_.press(canvas_point, engine_->clock().time(), button != nullptr);
    if (!card_under(items, canvas_point)) input.gui_click(canvas_point.x, canvas_point.y);  // cards cover the GUI
    input.pointer_down(canvas_point.x, canvas_point.y);
    pointer_held_ = true;
    pointer_at_ = canvas_point;
}

void WebHost::pointer_down(float x, float y) {
    if (!pointer_held_) press(to_canvas(x, y));
}

void WebHost::pointer_move(float x, float y) {
    if (!pointer_held_) return;
    glm::vec2 at = to_canvas(x, y);
    // Input takes the movement since the last event, not a position, so pointer_at_ must advance
    // with each move.
    engine_->input().pointer_move(at.x - pointer_at_.x, at.y - pointer_at_.y);
    swipe_.move(at - pointer_at_);
    pointer_at_ = at;
}

void WebHost::pointer_up() {
    // Makes a release without a press harmless; touches() relies on it, calling this on every
    // event with two or more fingers.
    if (!pointer_held_) return;
    pointer_held_ = false;
    engine_->input().pointer_up();
    swipe_.release(*engine_, engine_->clock().time());
}

void WebHost::touches(const std::vector<glm::vec2>& fingers) {
    std::vector<glm::vec2> points;
    for (glm::vec2 finger : fingers) points.push_back(to_canvas(finger.x, finger.y));
    if (points.size() >= 2) {
        pointer_up();  // a second finger ends the drag: the two of them pinch
        // Movement is measured finger by finger by index, so a new count starts again from the
        // present points: a third finger joining gives no jump. pinching_ is cleared only in
        // frame(), which is why a finger left over from a pinch can't start a press below.
        if (!pinching_ || fingers_then_.size() != points.size()) fingers_then_ = points;
        pinching_ = true;
    } else if (points.size() == 1 && !pinching_) {
        if (pointer_held_) {
            pointer_move(fingers[0].x, fingers[0].y);
        } else {
            press(points[0]);
        }
    } else if (points.empty()) {
        pointer_up();
    }
    fingers_ = points;
}

// Notches add up until a frame uses them: three before one frame give a single spread of 3 *
// kPinchStep, and opposite ones cancel.
void WebHost::wheel(int notches) { wheel_spread_ += static_cast<float>(notches) * kPinchStep; }

void WebHost::key(Key key, bool down) { engine_->input().set_key(key, down); }

void WebHost::type_text(const std::string& text) { engine_->input().type_text(text); }

void WebHost::back() {
    if (ad_takes_back(*engine_)) return;  // the app never sees that press
    engine_->input().set_key(Key::Escape, true);
    back_pressed_ = true;
}

void WebHost::press_mirror(int index) {
    // An index from an outdated or never-read mirror is ignored.
    if (index < 0 || index >= static_cast<int>(mirror_buttons_.size())) return;
    soma::press(*engine_, mirror_buttons_[static_cast<std::size_t>(index)]);
}

void WebHost::frame(double dt) {
    Input& input = engine_->input();
    if (pinching_) {
        std::vector<Touch> list;
        // Each delta runs from the last frame, not the last event: a finger going from x = 100 to
        // 104 and then 110 between two frames reports 10.
        for (std::size_t i = 0; i < fingers_.size(); ++i) list.push_back({fingers_[i], fingers_[i] - fingers_then_[i]});
        input.set_touches(list);
        fingers_then_ = fingers_;
        // The pinch ends when fewer than two fingers are left; the last one starts no drag.
        if (fingers_.size() < 2) {
            // With one finger left pinching_ stays true and that finger is still sent as a touch;
            // with none it turns false, and the next finger can press again.
            pinching_ = fingers_.size() == 1;
            if (fingers_.empty()) input.set_touches({});
        }
    } else if (wheel_spread_ != 0.0f) {
        // The wheel acts as two fingers about the canvas centre. Notches that arrive during a real
        // pinch wait in wheel_spread_ until it is over.
        input.set_touches(pinch_touches({kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}, wheel_spread_));
        wheel_spread_ = 0.0f;
        wheel_touching_ = true;
    } else if (wheel_touching_) {
        input.set_touches({});  // the wheel's fingers lift after their one frame
        wheel_touching_ = false;
    }
    engine_->step(dt);
    // Checked after the step, since scripts run in it may have changed the volume.
    remember_mute();
    if (back_pressed_) {
        // Escape is released only after the step, so the app sees it down for exactly one frame.
        input.set_key(Key::Escape, false);
        back_pressed_ = false;
    }
}

std::optional<std::string> WebHost::mirror_if_changed() {
    ScreenReading reading = read_screen(*engine_);
    json buttons = json::array();
    for (const auto& button : reading.buttons) buttons.push_back(button.caption);
    // Say why buttons the learner can see are missing from the list, as the terminal does.
    if (reading.covered > 0)
        reading.texts.push_back(std::to_string(reading.covered) + (reading.covered == 1 ? " button lies" : " buttons lie") +
                                " under a card: close the card to reach " + (reading.covered == 1 ? "it." : "them."));
    json screen = {{"title", reading.title}, {"texts", reading.texts}, {"buttons", buttons}};
    // Invalid UTF-8 in a caption or text is replaced; the library's default would throw.
    std::string text = screen.dump(-1, ' ', false, json::error_handler_t::replace);
    // Refreshed even when the text is unchanged: the JSON holds only captions, so equal text may
    // stand for different buttons.
    mirror_buttons_ = std::move(reading.buttons);
    if (text == last_mirror_) return std::nullopt;
    last_mirror_ = text;
    return text;
}

std::string WebHost::state_json() {
    Engine& engine = *engine_;
    json state = {{"scene", engine.loaded_scene_index()}, {"frames", engine.clock().frame()},
                  {"volume", engine.audio().master_volume()}};
    ScreenReading reading = read_screen(engine);
    state["title"] = reading.title;
    state["texts"] = reading.texts;
    json buttons = json::array();
    // Lists the buttons in draw order, with rectangles mapped back to CSS pixels, so a test can
    // pass them straight to pointer_down().
    for (const auto& item : ui_draw_order(engine)) {
        const UiElement& ui = *item.object->ui;
        if (ui.kind != UiKind::Button) continue;
        Rect r = view_.to_window(ui.rect);
        buttons.push_back({{"path", item.object->path()}, {"caption", ui.text}, {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
    }
    state["buttons"] = buttons;
    // The camera and model keys are left out when there is no main camera or no active model, so
    // readers must check for them.
    if (auto camera = main_camera_object(engine)) {
        const Camera& c = *camera->camera;
        state["camera"] = {{"fov", c.field_of_view}, {"orthographic", c.orthographic}, {"size", c.orthographic_size}};
    }
    if (auto model = engine.find_with_tag("Model"); model && model->active_in_hierarchy())
        state["model"] = {{"forward", vec(model->transform.forward())}, {"up", vec(model->transform.up())}};
    state["ad"] = engine.ads().full_screen() != nullptr;
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace soma
