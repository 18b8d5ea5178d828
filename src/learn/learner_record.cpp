/*
 * Turns a learner's practice history into JSON text and back, and keeps that text in one file.
 * Loading checks the numbers it takes in and falls back to an empty record when the file cannot be
 * used; saving replaces the file atomically. Problems travel as sentence fragments, empty for
 * success, which load_record and save_record complete with the file name for the log.
 */
#include "learn/learner_record.hpp"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json_text.hpp"
#include "platform/log.hpp"
#include "platform/safe_file.hpp"

namespace soma::learn {

namespace {

using nlohmann::json;

// {"soma-practice": 1, "ability": A, "turn": T, "items": {KEY: {"knowledge", "difficulty",
// "asked", "right", "last_turn"}}}: the marker tells the record from other JSON.
constexpr const char* kMarker = "soma-practice";
constexpr int kVersion = 1;
constexpr std::size_t kMaxRecordBytes = 16 << 20;
constexpr std::size_t kMaxItems = 100000;
// Ratings far outside this are not ones the updates can reach.
constexpr double kRatingBound = 1000;

// `out` is overwritten even when the range check fails, so use it only on true.
bool rating(const json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out) && std::abs(out) <= kRatingBound;
}

bool count(const json& value, std::int64_t low, std::int64_t& out) {
    if (!value.is_number_integer()) return false;
    out = value.get<std::int64_t>();
    return out >= low && out < (std::int64_t{1} << 48);
}

}  // namespace

ItemRecord LearnerRecord::item(const std::string& key) const {
    auto found = items.find(key);
    return found == items.end() ? ItemRecord{} : found->second;
}

std::string record_to_text(const LearnerRecord& record) {
    json items = json::object();
    for (const auto& [key, item] : record.items)
        items[key] = {{"knowledge", item.knowledge}, {"difficulty", item.difficulty}, {"asked", item.asked},
                      {"right", item.right}, {"last_turn", item.last_turn}};
    return json{{kMarker, kVersion}, {"ability", record.ability}, {"turn", record.turn}, {"items", items}}.dump(1) + "\n";
}

// Stops at the first fault and may leave `record` partly filled, so a caller must discard it
// unless the result is empty.
std::string record_from_text(const std::string& text, LearnerRecord& record) {
    record = {};
    json doc;
    if (std::string problem = read_versioned_json(text, kMarker, kVersion, "a practice record", doc); !problem.empty())
        return problem;
    // contains() is false for a document that is not an object, so the value() calls below, which
    // would throw on one, are not reached.
    if (!doc.contains("items") || !doc["items"].is_object()) return "is not a practice record of this version";
    if (!rating(doc.value("ability", json()), record.ability)) return "has no valid 'ability'";
    // Read before the items, because their last_turn must lie below it: with turn 5 the range is
    // -1 to 4, with turn 0 only -1.
    if (!count(doc.value("turn", json()), 0, record.turn)) return "has no valid 'turn'";
    if (doc["items"].size() > kMaxItems) return "has more than " + std::to_string(kMaxItems) + " items";
    for (const auto& [key, value] : doc["items"].items()) {
        ItemRecord item;
        std::int64_t asked = 0, right = 0;
        if (!value.is_object() || !rating(value.value("knowledge", json()), item.knowledge) ||
            !rating(value.value("difficulty", json()), item.difficulty) || !count(value.value("asked", json()), 0, asked) ||
            !count(value.value("right", json()), 0, right) || right > asked ||
            !count(value.value("last_turn", json()), -1, item.last_turn) || item.last_turn >= record.turn)
            return "has a damaged entry for '" + key + "'";
        // Both counts are cut to fit an int, and right is capped by the cut asked so that right <=
        // asked still holds: 2^31 of 2^31 becomes 2^30 of 2^30.
        item.asked = static_cast<int>(std::min<std::int64_t>(asked, 1 << 30));
        item.right = static_cast<int>(std::min<std::int64_t>(right, item.asked));
        record.items[key] = item;
    }
    return "";
}

LearnerRecord load_record(const std::filesystem::path& file, DebugLog* log) {
    LearnerRecord record;
    {
        // Killed writers leave their temporaries behind; a live writer holds the lock.
        FolderLock lock(file.parent_path(), std::chrono::milliseconds(0));
        if (lock.locked()) remove_stale_temporaries(file);
    }
    FileRead read = read_regular_file(file, kMaxRecordBytes);
    if (read.status == FileRead::Status::Missing) return record;
    std::string problem = read.ok() ? record_from_text(read.text, record) : read.problem;
    if (problem.empty()) return record;
    // A fault in the third item leaves the first two in `record`; they are dropped too.
    record = {};
    // Done even without a log, and before a later save_record to the same path could replace the
    // damaged file.
    std::string fate = set_aside_damaged(file);
    if (log) log->error("practice: " + file.string() + " " + problem + "; " + fate + " and started a fresh record");
    return record;
}

bool save_record(const std::filesystem::path& file, const LearnerRecord& record, DebugLog* log) {
    std::string problem = write_file_atomically(file, record_to_text(record));
    if (problem.empty()) return true;
    if (log) log->error("practice: " + file.string() + " not saved: " + problem);
    return false;
}

}  // namespace soma::learn
