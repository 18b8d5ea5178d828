/*
 * Passes each log line to the registered callbacks and can keep the lines in memory for later
 * queries. One mutex guards the callback list and stays held while write runs the callbacks, so a
 * callback must not use the same DebugLog again. LogRecorder registers such a callback and guards
 * its own list with a second mutex, taken after the log's.
 */
#include "platform/log.hpp"

#include <algorithm>
#include <iostream>

namespace soma {

std::string_view to_string(LogLevel level) { return level == LogLevel::Info ? "info" : "error"; }

void DebugLog::write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    std::lock_guard lock(mutex_);
    for (auto& [id, sink] : sinks_) sink(line);
}

int DebugLog::add_sink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.emplace_back(next_id_, std::move(sink));
    return next_id_++;
}

void DebugLog::remove_sink(int id) {
    // write holds this lock while it calls sinks, so once this returns the sink is neither running
    // nor called again.
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

DebugLog::Sink stderr_sink(LogLevel minimum) {
    return [minimum](const LogLine& line) {
        if (minimum == LogLevel::Error && line.level != LogLevel::Error) return;
        std::cerr << '[' << to_string(line.level) << "] " << line.text << '\n';
    };
}

LogRecorder::LogRecorder(DebugLog& log) : log_(log) {
    sink_id_ = log_.add_sink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// The sink holds this recorder's address, so it must go before the members do; the log must still
// exist here.
LogRecorder::~LogRecorder() { log_.remove_sink(sink_id_); }

std::vector<LogLine> LogRecorder::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogRecorder::count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    }));
}

int LogRecorder::error_count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [](const LogLine& line) { return line.level == LogLevel::Error; }));
}

void LogRecorder::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace soma
