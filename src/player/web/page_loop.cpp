#include "player/web/page_loop.hpp"

#include <algorithm>
#include <cmath>

#include "platform/visible_state.hpp"
#include "player/web/web_host.hpp"

namespace soma {

namespace {

// An animation frame runs at most this many engine frames; further behind, the pace restarts.
constexpr int kMostFramesAFrame = 10;

}  // namespace

PageLoop::PageLoop(WebHost& host, double frame_time) : host_(host), frame_time_(frame_time) {}

void PageLoop::run_frame() {
    host_.frame(frame_time_);
    *next_frame_at_ += frame_time_;
}

bool PageLoop::screen_changed() const { return drawn_state_ != visible_state(host_.engine()); }

bool PageLoop::something_due_next_frame() const {
    auto due = next_due_in(host_.engine());
    return due && *due <= frame_time_;
}

bool PageLoop::animation_frame(double now) {
    if (hidden_) return false;
    asleep_ = false;
    if (!next_frame_at_) next_frame_at_ = now;
    // Half a frame early counts as on time: a display's frames jitter around the engine's, and
    // a 60 Hz display then runs exactly one engine frame each (a 120 Hz one, every other).
    int ran = 0;
    while (now >= *next_frame_at_ - frame_time_ / 2 && ran < kMostFramesAFrame && !host_.engine().quit_requested()) {
        run_frame();
        ++ran;
    }
    if (now - *next_frame_at_ > kMostFramesAFrame * frame_time_) next_frame_at_ = now;  // a stall: pace afresh
    if (host_.engine().quit_requested()) return false;
    if (draw_wanted_ || screen_changed()) {
        drawn_state_ = visible_state(host_.engine());
        draw_wanted_ = false;
        ++drawn_;
        return true;
    }
    // A frame ran and showed nothing new: sleep, unless the very next frame has work.
    if (ran > 0 && !something_due_next_frame()) asleep_ = true;
    return false;
}

void PageLoop::catch_up(double now) {
    if (!next_frame_at_) return;
    if (now - *next_frame_at_ > kLongestCatchUp) next_frame_at_ = now;  // too long a gap to replay
    while (now >= *next_frame_at_ && !host_.engine().quit_requested()) run_frame();
}

bool PageLoop::input(double now) {
    draw_wanted_ = true;  // a held pointer shows its button pressed, which the screen's state leaves out
    if (!asleep_ || hidden_) return false;
    catch_up(now);
    asleep_ = false;
    return true;
}

bool PageLoop::timer(double now) {
    if (!asleep_ || hidden_) return false;
    catch_up(now);
    if (host_.engine().quit_requested() || screen_changed() || something_due_next_frame()) {
        asleep_ = false;
        return true;
    }
    return false;
}

void PageLoop::hide() {
    hidden_ = true;
    asleep_ = true;
}

bool PageLoop::show(double now) {
    hidden_ = false;
    asleep_ = false;
    next_frame_at_ = now;  // the time it was hidden does not count
    draw_wanted_ = true;
    return true;
}

bool PageLoop::redraw() {
    draw_wanted_ = true;
    if (!asleep_ || hidden_) return false;
    asleep_ = false;
    return true;
}

std::optional<double> PageLoop::sleep_for(double now) const {
    if (hidden_) return std::nullopt;
    double wake = now + kLongestSleep;
    if (auto due = next_due_in(host_.engine()); due && next_frame_at_) {
        // The engine frame that reaches the due time: frames advance the clock, then run calls.
        double frames = std::max(1.0, std::ceil(*due / frame_time_ - 1e-9));
        wake = std::min(wake, *next_frame_at_ + (frames - 1) * frame_time_);
    }
    return std::max(0.0, wake - now);
}

}  // namespace soma
