// LearnerRecord: what this learner has answered, kept in the data folder. Each item carries an
// estimate of how well the learner knows it and of how hard it is (see rating.hpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace soma {
class DebugLog;
}

namespace soma::learn {

struct ItemRecord {
    double knowledge = 0;        // the learner's rating on this item
    double difficulty = 0;       // the item's rating against this learner
    int asked = 0;
    int right = 0;
    std::int64_t last_turn = -1;  // the turn it was last asked in; -1 never
};

struct LearnerRecord {
    double ability = 0;      // the learner's general rating
    std::int64_t turn = 0;   // questions answered, ever
    std::map<std::string, ItemRecord, std::less<>> items;

    // The entry of `key`, or a fresh one (not stored).
    ItemRecord item(const std::string& key) const;
};

// The record file's name inside the data folder.
inline constexpr const char* kRecordFileName = "practice.json";

// The record as JSON text, and back: "" or what is wrong with `text`.
std::string record_to_text(const LearnerRecord& record);
std::string record_from_text(const std::string& text, LearnerRecord& record);

// Reads `file`. A missing file is a fresh record; a damaged one is set aside with one error
// line on `log` and practice starts fresh.
LearnerRecord load_record(const std::filesystem::path& file, DebugLog* log);
// Writes `file` durably (the old record or the new one, whatever happens). False, with one
// error line on `log`, when it could not.
bool save_record(const std::filesystem::path& file, const LearnerRecord& record, DebugLog* log);

}  // namespace soma::learn
