// Frame figures for measuring the window: the drawing's CPU time on the main thread and the
// wall time of whole frames, summed over a run and printed as means per frame.
#pragma once

#include <chrono>
#include <ctime>
#include <ostream>

namespace soma {

class FrameStats {
public:
    // Marks the start of a frame and of its drawing; call once each, in that order.
    void begin_frame() { frame_start_ = Clock::now(); }
    void begin_draw() { draw_start_ = thread_cpu_seconds(); }
    // Marks the end of the drawing and of the whole frame (after the GPU finished).
    void end_draw() { draw_seconds_ += thread_cpu_seconds() - draw_start_; }
    void end_frame() {
        frame_seconds_ += std::chrono::duration<double>(Clock::now() - frame_start_).count();
        ++frames_;
    }
    // One line: frames, drawing CPU ms per frame, frame ms per frame, frames per second.
    void print(std::ostream& out) const {
        if (frames_ == 0) return;
        double draw_ms = 1000.0 * draw_seconds_ / frames_, frame_ms = 1000.0 * frame_seconds_ / frames_;
        out << "frames " << frames_ << ", drawing " << draw_ms << " ms CPU a frame, frame " << frame_ms
            << " ms wall a frame (" << 1000.0 / frame_ms << " frames a second)\n";
    }

private:
    using Clock = std::chrono::steady_clock;
    static double thread_cpu_seconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    Clock::time_point frame_start_;
    double draw_start_ = 0.0, draw_seconds_ = 0.0, frame_seconds_ = 0.0;
    long frames_ = 0;
};

}  // namespace soma
