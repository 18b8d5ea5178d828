// FrameClock: the frame time and the time since the run began, in seconds.
#pragma once

namespace soma {

class FrameClock {
public:
    // Starts a frame of `dt` seconds.
    void advance(double dt) {
        delta_ = dt;
        time_ += dt;
        ++frame_;
    }
    // The current frame's length in seconds.
    float delta_time() const { return static_cast<float>(delta_); }
    // Seconds of frame time since the run began, including the current frame.
    double time() const { return time_; }
    long frame() const { return frame_; }

private:
    double delta_ = 0.0;
    double time_ = 0.0;
    long frame_ = 0;
};

}  // namespace soma
