/*
 * Keeps delayed handler calls in an unsorted list and hands back those whose time has come. Names
 * are resolved when a call is scheduled, and due times count from the last set_now, so that value
 * must be current before call_later runs.
 */
#include "platform/scheduler.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {
// Frame times add up in floating point; six frames of 1/60 s must count as 0.1 s.
constexpr double kDueTolerance = 1e-6;
}

void Scheduler::call_later(SceneScript& script, std::string_view method, double delay) {
    const HandlerInfo* handler = script.class_info().handler(method);
    if (!handler) {
        log_.error("CallLater: " + script.class_name() + " has no method '" + std::string(method) + "'");
        return;
    }
    entries_.push_back({script.weak_from_this(), handler, now_ + delay, next_order_++});
}

std::optional<double> Scheduler::next_due() const {
    std::optional<double> earliest;
    for (const auto& entry : entries_)
        if (!entry.script.expired() && (!earliest || entry.due < *earliest)) earliest = entry.due;
    return earliest;
}

std::vector<Scheduler::DueCall> Scheduler::take_due(double now) {
    std::vector<Entry> due;
    std::erase_if(entries_, [&](const Entry& entry) {
        // Due and expired entries leave the list before any handler runs, so a handler may
        // schedule new calls freely.
        if (entry.script.expired()) return true;
        if (entry.due > now + kDueTolerance) return false;
        due.push_back(entry);
        return true;
    });
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::vector<DueCall> calls;
    // A removed script can still be owned elsewhere, so a successful lock alone is not enough.
    for (const auto& entry : due)
        if (auto script = entry.script.lock(); script && !script->removed()) calls.push_back({script, entry.handler});
    return calls;
}

}  // namespace soma
