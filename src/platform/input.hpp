// Input: what frontends feed in for a frame (keys held, touches, the pointer, taps on
// buttons, GUI clicks, typed text) and what scripts read back.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace soma {

class SceneObject;

enum class Key { Escape, Left, Right };
inline constexpr int kKeyCount = 3;

struct Touch {
    glm::vec2 position{0.0f};  // screen pixels
    glm::vec2 delta{0.0f};     // movement since the previous frame, pixels
};

// One pointer pixel of movement gives this much on the "Mouse X"/"Mouse Y" axes.
inline constexpr float kPointerAxisPerPixel = 0.1f;
// A press released after moving at most this many pixels in all is a tap, not a drag.
inline constexpr float kTapTravel = 12.0f;

class Input {
public:
    // --- Frontends ---
    // Holds or releases a key; it stays held across frames until released.
    void set_key(Key key, bool held) { keys_[static_cast<int>(key)] = held; }
    // The touches of the following frames, until changed; empty lifts them all.
    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // Queues a tap on a button object, delivered in the next frame's input step.
    void tap(const std::shared_ptr<SceneObject>& button) { taps_.push_back(button); }
    // A click at GUI coordinates, handled by one GUI pass of the next frame.
    void gui_click(float x, float y) { gui_clicks_.push_back({x, y}); }
    // The pointer (mouse or first touch): pressed at a screen point, moved by pixels, released.
    void pointer_down(float x, float y);
    void pointer_move(float dx, float dy);
    void pointer_up();
    // Text typed on a keyboard, for the next frame; '\b' stands for one backspace.
    void type_text(std::string_view text) { typed_ += text; }

    // --- Scripts ---
    // Whether `key` is held in this frame.
    bool key_held(Key key) const { return keys_[static_cast<int>(key)]; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    // Touch `index`; throws std::out_of_range when there is no such touch.
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    // "Mouse X" (positive right) or "Mouse Y" (positive up) for this frame; 0 for other names.
    float axis(std::string_view name) const;
    // The text typed for this frame ("" when none); '\b' is a backspace.
    const std::string& typed_text() const { return typed_; }

    // --- Engine ---
    bool pointer_held() const { return pointer_held_; }
    // The press point of a press made since the last frame, once.
    std::optional<glm::vec2> take_pointer_press();
    // The press point of a tap (a press released without moving further than kTapTravel)
    // made since the last call, once.
    std::optional<glm::vec2> take_pointer_tap();
    std::vector<std::weak_ptr<SceneObject>> take_taps();
    std::vector<glm::vec2> take_gui_clicks();
    // Clears what lasts one frame only (pointer movement).
    void end_frame() {
        pointer_delta_ = glm::vec2(0.0f);
        typed_.clear();
    }
    void reset() { *this = Input(); }

private:
    std::array<bool, kKeyCount> keys_{};
    std::vector<Touch> touches_;
    std::vector<std::weak_ptr<SceneObject>> taps_;
    std::vector<glm::vec2> gui_clicks_;
    bool pointer_held_ = false;
    std::optional<glm::vec2> pointer_press_;
    std::optional<glm::vec2> pointer_tap_;
    float pointer_travel_ = 0.0f;  // pixels moved since the press
    glm::vec2 pointer_position_{0.0f};
    glm::vec2 pointer_delta_{0.0f};
    std::string typed_;
};

}  // namespace soma
