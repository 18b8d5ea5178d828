// Swipes on detail screens: a quick horizontal stroke turns to the neighbouring description,
// by tapping the screen's own Next or Previous control, as a finger on it would.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace soma {

class Engine;
class SceneObject;
struct UiLayerItem;

// Which way the finger moved: to the left reads on (Next), to the right reads back (Previous),
// as a page turns.
enum class Swipe { Next, Previous };

// What makes a stroke a swipe, in canvas pixels and seconds.
struct SwipeRule {
    float min_distance = 160.0f;  // a tenth of the canvas width and more: no slip of a tap
    float max_slope = 0.5f;       // vertical travel at most half the horizontal: not a scroll
    double max_seconds = 0.6;     // a flick, not a slow drag
};

// The swipe a stroke from `from` to `to` taking `seconds` makes, or nullopt when it is not one.
std::optional<Swipe> recognise_swipe(glm::vec2 from, glm::vec2 to, double seconds, SwipeRule rule = {});

// The visible, reachable control a swipe starting at `from` taps: the Next or Previous of the
// stepper whose screen part holds `from` (the smallest, where a screen holds two); nullptr when
// none is on show (not a detail screen, or the end of its sequence).
std::shared_ptr<SceneObject> swipe_control(const std::vector<UiLayerItem>& items, Swipe swipe, glm::vec2 from);

// Follows one press of the pointer and, on its release, taps the control its swipe names.
class SwipeTracker {
public:
    // A press at `at` (canvas pixels) at `seconds` on any clock; `on_button` when it tapped a
    // button, which makes the stroke that button's press and not a swipe.
    void press(glm::vec2 at, double seconds, bool on_button);
    // The pointer moved by `delta` canvas pixels.
    void move(glm::vec2 delta) { at_ += delta; }
    // The release at `seconds`: taps the control of the swipe it made, if any. Returns whether
    // it tapped one.
    bool release(Engine& engine, double seconds);

private:
    bool tracking_ = false;
    glm::vec2 from_{0.0f};
    glm::vec2 at_{0.0f};
    double since_ = 0.0;
};

}  // namespace soma
