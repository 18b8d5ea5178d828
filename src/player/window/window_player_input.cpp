#include "player/window/window_player_input.hpp"

#include "platform/engine.hpp"
#include "player/window/window_ads_view.hpp"
#include "player/window/window_pinch.hpp"
#include "player/window/window_swipe.hpp"
#include "player/window/window_ui_layer.hpp"

namespace soma {
namespace {

// The engine's key for an SDL key, if it has one.
std::optional<Key> engine_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        default: return std::nullopt;
    }
}

// +1 for a key that zooms in (fingers apart), -1 for one that zooms out, 0 otherwise.
float pinch_key(SDL_Keycode key) {
    if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS) return 1.0f;
    if (key == SDLK_MINUS || key == SDLK_KP_MINUS) return -1.0f;
    return 0.0f;
}

}  // namespace

void WindowInput::handle(const SDL_Event& event, Engine& engine, const CanvasView& view) {
    Input& input = engine.input();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pointer_held_) {
                glm::vec2 point = view.to_canvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                press(engine, point, event.button.timestamp / 1000.0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointer_held_) {
                glm::vec2 delta(static_cast<float>(event.motion.xrel) / view.scale, static_cast<float>(event.motion.yrel) / view.scale);
                input.pointer_move(delta.x, delta.y);
                swipe_.move(delta);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pointer_held_) {
                pointer_held_ = false;
                input.pointer_up();
                swipe_.release(engine, event.button.timestamp / 1000.0);
            }
            break;
        case SDL_MOUSEWHEEL:
            pinch_spread_ += static_cast<float>(event.wheel.y) * kPinchStep;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            auto key = engine_key(event.key.keysym.sym);
            // Back on a full-screen ad closes the ad; the app never sees that press.
            if (down && key == Key::Escape && ad_takes_back(engine)) break;
            if (key) input.set_key(*key, down);
            // Typing edits: the search field reads them with the typed text.
            if (down && event.key.keysym.sym == SDLK_BACKSPACE) input.type_text("\b");
            if (down && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) input.type_text("\n");
            if (down) pinch_spread_ += pinch_key(event.key.keysym.sym) * kPinchStep;  // repeats keep zooming
            break;
        }
        case SDL_TEXTINPUT:
            input.type_text(event.text.text);
            break;
        default: break;
    }
}

void WindowInput::press(Engine& engine, glm::vec2 canvas_point, double seconds) {
    if (ad_takes_click(engine, canvas_point)) return;  // the ads are drawn over everything
    Input& input = engine.input();
    // What the last frame drew is what the learner clicked on.
    const auto items = ui_draw_order(engine);
    auto button = button_under(items, canvas_point);
    if (button) input.tap(button);
    swipe_.press(canvas_point, seconds, button != nullptr);
    if (!card_under(items, canvas_point)) input.gui_click(canvas_point.x, canvas_point.y);  // cards cover the GUI
    input.pointer_down(canvas_point.x, canvas_point.y);
    pointer_held_ = true;
    press_point_ = canvas_point;
}

void WindowInput::begin_frame(Engine& engine) {
    if (pinch_spread_ != 0.0f) {
        glm::vec2 centre(kCanvasWidth * 0.5f, kCanvasHeight * 0.5f);
        engine.input().set_touches(pinch_touches(centre, pinch_spread_));
        pinch_spread_ = 0.0f;
        pinch_touching_ = true;
    } else if (pinch_touching_) {
        engine.input().set_touches({});  // the fingers lift after their one frame
        pinch_touching_ = false;
    }
}

}  // namespace soma
