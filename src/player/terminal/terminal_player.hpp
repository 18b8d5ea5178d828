// TerminalPlayer: the app as text, for a terminal or a pipe. It shows the current screen
// (visible texts in reading order, numbered buttons, the model and camera, the ads), taps a
// button by its number and takes a few words for the rest. It runs in real time.
#pragma once

#include <chrono>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.hpp"

namespace soma {

class ScriptRegistry;

// Where command lines come from: a file descriptor read without blocking, or a stream.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next whole line if one arrives within `timeout` seconds, else nullopt.
    virtual std::optional<std::string> next(double timeout) = 0;
    // True once the input has ended and every line was taken.
    virtual bool closed() const = 0;
};

// The longest command line the player takes; a longer one is refused, and only this much of
// it is ever held.
inline constexpr size_t kMaxCommandLineBytes = 4096;

// Lines from a file descriptor (standard input), polled so frames run while nobody types;
// what is there is read at once, and a line is held only up to kMaxCommandLineBytes + 1 bytes.
std::unique_ptr<LineSource> fd_lines(int fd);
// Lines from a stream, every one available at once (for tests and scripted runs).
std::unique_ptr<LineSource> stream_lines(std::istream& in);

struct TerminalOptions {
    EngineConfig engine;
    bool color = false;      // bold titles and highlighted numbers (only for a terminal)
    bool real_time = true;   // sleep to the wall clock; off runs frames as fast as it can
    int width = 78;          // where body texts wrap
    double settle = 0.6;     // seconds run after each command, so delayed loads show
};

// One entry of the screen that a number taps.
struct ScreenButton {
    std::string caption;
    std::weak_ptr<SceneObject> object;  // a scene button, or empty for an immediate-mode one
    Rect gui_rect;                      // the immediate-mode button's rectangle
};

class TerminalPlayer {
public:
    TerminalPlayer(const ScriptRegistry& registry, TerminalOptions options, LineSource& input, std::ostream& out);

    // Starts in scene 0 and runs until quit or the end of the input; returns the exit status.
    int run();

    // --- The parts run() is made of (tests drive them directly) ---
    // Loads scene 0 and runs its first frame.
    void start();
    // Carries out one command line; false when it asks to stop.
    bool command(const std::string& line);
    // The current screen as text, and the buttons its numbers tap.
    std::string screen();
    const std::vector<ScreenButton>& buttons() const { return buttons_; }
    // Runs frames for `seconds` (in real time when the options say so).
    void advance(double seconds);
    Engine& engine() { return *engine_; }

private:
    void frame();
    void show(bool always);
    bool tap(int number);
    void drag(float dx, float dy);
    void pinch(bool spread, float pixels);
    std::string describe_view();

    const ScriptRegistry& registry_;
    TerminalOptions options_;
    LineSource& input_;
    std::ostream& out_;
    std::unique_ptr<Engine> engine_;
    std::vector<ScreenButton> buttons_;
    std::string last_shown_;
    std::chrono::steady_clock::time_point next_frame_;
};

}  // namespace soma
