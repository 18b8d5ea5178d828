// The debug log: information and error lines, fanned out to sinks. Thread-safe.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace soma {

enum class LogLevel { Info, Error };

// "info" or "error", as sessions and sinks print it.
std::string_view to_string(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class DebugLog {
public:
    using Sink = std::function<void(const LogLine&)>;

    // Writes one line at information level to every sink.
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    // Writes one line at error level to every sink.
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    // Adds a sink; returns its id for remove_sink. Sinks are called under the log's lock.
    int add_sink(Sink sink);
    void remove_sink(int id);

private:
    std::mutex mutex_;
    std::vector<std::pair<int, Sink>> sinks_;
    int next_id_ = 1;
};

// A sink that prints "[info] ..." / "[error] ..." to stderr, for lines at `minimum` or above.
DebugLog::Sink stderr_sink(LogLevel minimum = LogLevel::Info);

// Keeps every line it receives, for tests and the session runner.
class LogRecorder {
public:
    explicit LogRecorder(DebugLog& log);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // A copy of every line recorded so far, oldest first.
    std::vector<LogLine> lines() const;
    // How many lines at `level` have exactly this text.
    int count(LogLevel level, std::string_view text) const;
    // How many error lines were recorded.
    int error_count() const;
    void clear();

private:
    DebugLog& log_;
    int sink_id_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace soma
