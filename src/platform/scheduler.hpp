// Scheduler: CallLater, a named handler of the same script run once after a delay of frame time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soma {

class DebugLog;
class SceneScript;
struct HandlerInfo;

class Scheduler {
public:
    explicit Scheduler(DebugLog& log) : log_(log) {}

    // Schedules handler `method` of `script` at now + delay. An unknown name writes one
    // error line and schedules nothing.
    void call_later(SceneScript& script, std::string_view method, double delay);

    struct DueCall {
        std::shared_ptr<SceneScript> script;
        const HandlerInfo* handler;
    };
    // Removes and returns the calls due at `now`, earliest first (ties in scheduling order).
    // Calls whose script is gone or removed are dropped.
    std::vector<DueCall> take_due(double now);

    // The engine's current frame time, which new calls are scheduled from.
    void set_now(double now) { now_ = now; }
    // The frame time of the earliest waiting call, or nullopt when none waits.
    std::optional<double> next_due() const;
    // Calls still waiting (including those of scripts that are gone, until they would be due).
    size_t pending() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<SceneScript> script;
        const HandlerInfo* handler;
        double due;
        std::uint64_t order;
    };
    DebugLog& log_;
    std::vector<Entry> entries_;
    double now_ = 0.0;
    std::uint64_t next_order_ = 0;
};

}  // namespace soma
