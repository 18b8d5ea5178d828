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
    int width = 78;          // where texts wrap: the terminal's width when it has one
    double settle = 0.6;     // seconds run after each command, so delayed loads show
};

// One entry of the screen that a number taps.
struct ScreenButton {
    std::string caption;
    std::weak_ptr<SceneObject> object;  // a scene button, or empty for an immediate-mode one
    Rect gui_rect;                      // the immediate-mode button's rectangle
    int number = 0;                     // what the learner types; stable while the scene is shown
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
    // The current screen as text, and the buttons its numbers tap (in the order shown).
    std::string screen();
    const std::vector<ScreenButton>& buttons() const { return buttons_; }
    // Runs frames for `seconds` (in real time when the options say so).
    void advance(double seconds);
    Engine& engine() { return *engine_; }

private:
    void frame();
    void show(bool always);
    // A line of feedback, then the prompt again.
    void notice(const std::string& text);
    // The lines under the screen: the model's view and the banner.
    std::string status_lines();
    // The number a button gets: the one it already has in this scene, else the next free one.
    int number_for(const SceneObject* object, const std::string& gui);
    void renumber_a_new_screen(const std::vector<std::shared_ptr<SceneObject>>& roots);
    static std::string gui_key(const GuiDraw& draw);
    void print_button(std::ostream& out, int number, const std::string& caption) const;
    bool tap(int number);
    void hold_key(Key key, double seconds);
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
    std::string last_status_;
    struct Numbered {
        const SceneObject* object;  // a scene button, or nullptr for an immediate-mode one
        std::string gui;            // the immediate-mode button's caption and place
        int number;
    };
    const Scene* numbered_scene_ = nullptr;
    int numbered_index_ = -1;
    std::vector<Numbered> numbers_;
    bool confirming_quit_ = false;
    std::chrono::steady_clock::time_point next_frame_;
};

}  // namespace soma
