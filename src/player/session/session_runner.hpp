// SessionRunner: runs the app headless and deterministic from a session script and checks
// its expectations (the language is documented in docs/sessions.md).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.hpp"

namespace soma {

class ScriptRegistry;

struct SessionOptions {
    EngineConfig engine;        // folders and seed; data_dir empty means a fresh temporary folder
    int start_scene = 0;
    double frame_time = 1.0 / 60.0;
    bool verbose = false;
};

// A line that cannot be carried out (unknown command, bad arguments, no such object).
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// An expectation that did not hold; `what()` says what was found.
class ExpectationFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The frame times a session runs at: from a tenth of a millisecond to one second.
inline constexpr double kMinFrameTime = 1e-4;
inline constexpr double kMaxFrameTime = 1.0;
// The longest `wait` of a session line, in seconds.
inline constexpr double kMaxWait = 3600.0;
// The most frames one `frame N` line runs.
inline constexpr int kMaxFrames = 1000000;
// The largest session file read.
inline constexpr std::size_t kMaxSessionFileBytes = 4u << 20;

class SessionRunner;
using Words = std::vector<std::string>;
// A command gets the words after its name.
using SessionCommand = std::function<void(SessionRunner&, const Words&)>;

struct SessionCommands {
    std::map<std::string, SessionCommand> commands;      // "frame", "tap", ...
    std::map<std::string, SessionCommand> expectations;  // "scene", "log", ... (after "expect")
};

// The commands each service brings, one function per area.
void add_core_commands(SessionCommands& table);
void add_home_commands(SessionCommands& table);
void add_content_commands(SessionCommands& table);
void add_ads_commands(SessionCommands& table);
void add_viewing_commands(SessionCommands& table);
void add_parts_commands(SessionCommands& table);
void add_java_commands(SessionCommands& table);
void add_learn_commands(SessionCommands& table);

class SessionRunner {
public:
    SessionRunner(const ScriptRegistry& registry, SessionOptions options, std::ostream& out);
    ~SessionRunner();

    // Runs a session file; returns the exit status (0 all passed, 1 an expectation failed,
    // 2 a line could not be run).
    int run_file(const std::filesystem::path& file);
    // Runs session text, reporting lines against `label`.
    int run_text(const std::string& text, const std::string& label);

    // --- For commands ---
    Engine& engine() { return *engine_; }
    std::ostream& out() { return out_; }
    const SessionOptions& options() const { return options_; }
    // Runs `count` frames of the session's frame time.
    void frames(int count);
    // Runs frames until `seconds` of frame time have passed.
    void wait(double seconds);
    // Ends the run and starts a new one in scene 0 with the same data folder; runs one frame.
    void restart();
    // The single live instance of `class_name` (or the one on object `path` when given).
    std::shared_ptr<SceneScript> instance(const std::string& class_name, const std::string& path = "");
    // Splits "PATH:Class.member" / "Class.member" into an instance and the member name.
    std::pair<std::shared_ptr<SceneScript>, std::string> member(const std::string& word);
    // The object a word names: "Class.Field" (an object field) or an object path.
    std::shared_ptr<SceneObject> object_named(const std::string& word);
    // The object at `path`; throws SessionError when there is none.
    std::shared_ptr<SceneObject> object_at(const std::string& path);
    // A finite decimal number from a word ("0.5", "-3", "1e-3"; not "0x10", "nan"); throws SessionError.
    static double number(const std::string& word);
    // A whole number from `low` to `high` from a word; throws SessionError naming the range.
    static int count(const std::string& word, int low, int high);

    // Every log line of the session (across restarts), and cursors that expectations move.
    const std::vector<LogLine>& log_lines() const { return lines_; }
    size_t log_cursor = 0;
    // Marks log line `index` as expected: an error line nothing expected fails the session.
    void consume_line(size_t index);
    // From now on, error lines with this text (or every error line, for an empty text) are allowed.
    void allow_errors(const std::string& text) { allowed_errors_.push_back(text); }
    size_t played_cursor = 0;
    // Counters other areas keep between expectations (e.g. the Java calls already matched).
    std::map<std::string, size_t> cursors;

    // Per-run state an area keeps across restarts is re-created by these hooks.
    std::vector<std::function<void(SessionRunner&)>> on_new_engine;

private:
    void start_engine();
    // The error lines that no expectation consumed and no `allow` covers, as one report.
    std::string unexpected_errors() const;
    int run_lines(const std::vector<std::string>& lines, const std::string& label);

    const ScriptRegistry& registry_;
    SessionOptions options_;
    std::ostream& out_;
    SessionCommands table_;
    std::filesystem::path temp_data_dir_;
    std::unique_ptr<Engine> engine_;
    std::vector<LogLine> lines_;
    std::vector<bool> consumed_;             // beside lines_: matched by an expectation
    std::vector<bool> allowed_;              // beside lines_: covered by an `allow` when written
    std::vector<std::string> allowed_errors_;
};

// Splits a line into words on blanks; "..." quotes a text; # starts a comment.
Words split_session_line(const std::string& line);

}  // namespace soma
