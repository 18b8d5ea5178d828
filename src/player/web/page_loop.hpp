// PageLoop: the browser page's frame loop, made to sleep. It runs the engine's frames at real
// time (one each 1/60 s, whatever the display's rate), draws only the frames that show something
// new, and when nothing changes it asks the page to stop its animation frames until input
// arrives, the page is shown again, or the engine has something due. No browser API: the glue
// in web_main.cpp feeds it the time and does what it asks, and tests drive it natively.
#pragma once

#include <cstdint>
#include <optional>

namespace soma {

class WebHost;

class PageLoop {
public:
    // A sleeping page checks in at least this often (seconds), for changes no timer announces.
    static constexpr double kLongestSleep = 1.0;
    // Frames slept through are run on waking up to this much real time (seconds); a longer gap
    // (a machine that was suspended) is skipped, as time while the page is hidden is.
    static constexpr double kLongestCatchUp = 10.0;

    // Runs `host`'s frames, `frame_time` seconds of real time each.
    PageLoop(WebHost& host, double frame_time);

    // An animation frame at real time `now` (seconds): runs the engine frames due by then and
    // returns whether to draw (something on screen changed, input arrived, a redraw was asked
    // for). Afterwards asleep() says whether to stop the animation frames.
    bool animation_frame(double now);
    // Input arrived at `now`; call it before the host gets the input. Runs, undrawn, the frames
    // slept through, so the input lands at its moment in the engine's time. Returns true when
    // the loop was asleep: start the animation frames again.
    bool input(double now);
    // The wake-up timer fired at `now`: runs the frames slept through. Returns true when the
    // loop wakes (the screen changed or something is due: start the animation frames); else it
    // sleeps on (set the timer again from sleep_for).
    bool timer(double now);
    // The page was hidden: no frames and no timer until show(). The engine waits meanwhile,
    // as it did when the browser held back the animation frames of a hidden page.
    void hide();
    // The page is visible again at `now`; returns true: start the animation frames.
    bool show(double now);
    // The next animation frame draws whatever changed (a resize cleared the canvas). Returns
    // true when the loop was asleep: start the animation frames again.
    bool redraw();

    // Whether the animation frames should stop.
    bool asleep() const { return asleep_; }
    // While asleep and visible: seconds from `now` until the timer should fire (the engine's
    // next due call, ad answer or load, at most kLongestSleep); nullopt while hidden.
    std::optional<double> sleep_for(double now) const;
    // Frames drawn so far.
    long frames_drawn() const { return drawn_; }

private:
    void run_frame();
    void catch_up(double now);
    bool something_due_next_frame() const;
    bool screen_changed() const;

    WebHost& host_;
    double frame_time_;
    std::optional<double> next_frame_at_;  // real time of the next engine frame
    std::optional<std::uint64_t> drawn_state_;
    bool draw_wanted_ = true;
    bool asleep_ = false;
    bool hidden_ = false;
    long drawn_ = 0;
};

}  // namespace soma
