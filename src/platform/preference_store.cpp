#include "platform/preference_store.hpp"

#include <chrono>
#include <climits>
#include <nlohmann/json.hpp>

#include "platform/json_text.hpp"
#include "platform/log.hpp"
#include "platform/safe_file.hpp"

namespace soma {

namespace {

using nlohmann::json;

// The file is {"soma-preferences": 1, "ints": {"KEY": VALUE, ...}, "strings": {"KEY": "TEXT"}}:
// the marker tells a preferences file from any other JSON; "strings" may be absent (files
// written before texts were kept have none).
constexpr const char* kMarker = "soma-preferences";
constexpr int kVersion = 1;

// A preferences file holds a few entries; anything this large is not one.
constexpr std::size_t kMaxFileBytes = 1 << 20;
// How long a writer waits for another Soma writing to the same data folder.
constexpr std::chrono::milliseconds kLockWait{2000};

std::optional<int> as_int(const json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    return std::nullopt;
}

using Ints = std::map<std::string, int, std::less<>>;
using Strings = std::map<std::string, std::string, std::less<>>;

// Parses the file's text into `values` and `strings`. Returns "" on success, else what is wrong with it.
std::string parse(const std::string& text, Ints& values, Strings& strings) {
    json doc;
    if (std::string problem = read_versioned_json(text, kMarker, kVersion, "a preferences file", doc); !problem.empty())
        return problem;
    if (!doc.contains("ints") || !doc["ints"].is_object()) return "is not a preferences file of this version";
    for (const auto& [key, value] : doc["ints"].items()) {
        auto number = as_int(value);
        if (!number) return "has a value that is not an integer under '" + key + "'";
        values[key] = *number;
    }
    if (!doc.contains("strings")) return "";
    if (!doc["strings"].is_object()) return "is not a preferences file of this version";
    for (const auto& [key, value] : doc["strings"].items()) {
        if (!value.is_string()) return "has a value that is not a text under '" + key + "'";
        if (values.count(key)) return "has both an integer and a text under '" + key + "'";
        strings[key] = value.get<std::string>();
    }
    return "";
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder, DebugLog* log) : folder_(std::move(folder)), log_(log) {}

std::filesystem::path PreferenceStore::file() const { return folder_.empty() ? folder_ : folder_ / kFileName; }

bool PreferenceStore::has_key(std::string_view key) const {
    ensure_loaded();
    return values_.find(key) != values_.end() || strings_.find(key) != strings_.end();
}

std::optional<int> PreferenceStore::get_int(const std::string& key) const {
    ensure_loaded();
    auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional<int>(found->second);
}

void PreferenceStore::set_int(const std::string& key, int value) {
    ensure_loaded();
    auto found = values_.find(key);
    if (found != values_.end() && found->second == value && !dirty_) return;  // the file already says so
    values_[key] = value;
    changed_[key] = value;
    strings_.erase(key);
    changed_strings_.erase(key);
    dirty_ = true;
    write();
}

std::optional<std::string> PreferenceStore::get_string(const std::string& key) const {
    ensure_loaded();
    auto found = strings_.find(key);
    return found == strings_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void PreferenceStore::set_string(const std::string& key, const std::string& value) {
    ensure_loaded();
    auto found = strings_.find(key);
    if (found != strings_.end() && found->second == value && !dirty_) return;  // the file already says so
    strings_[key] = value;
    changed_strings_[key] = value;
    values_.erase(key);
    changed_.erase(key);
    dirty_ = true;
    write();
}

void PreferenceStore::save() {
    if (dirty_) write();
}

void PreferenceStore::ensure_loaded() const {
    if (loaded_) return;
    loaded_ = true;
    if (!folder_.empty()) load();
}

void PreferenceStore::load() const {
    const auto path = file();
    {
        // Killed writers leave their temporaries behind; a live writer holds the lock.
        FolderLock lock(folder_, std::chrono::milliseconds(0));
        if (lock.locked()) remove_stale_temporaries(path);
    }
    FileRead read = read_regular_file(path, kMaxFileBytes);
    if (read.status == FileRead::Status::Missing) return;
    if (read.status == FileRead::Status::Unreadable) {
        // The file may be intact: keep it as it is and never save over it in this run.
        unreadable_ = true;
        report("preferences: " + path.string() + " " + read.problem +
               "; left it untouched and will not save preferences this time");
        return;
    }
    std::string problem = read.ok() ? parse(read.text, values_, strings_) : read.problem;
    if (problem.empty()) return;
    // Keep the damaged file for whoever wants to look at it, and start empty.
    values_.clear();
    strings_.clear();
    std::string fate = set_aside_damaged(path);
    report("preferences: " + path.string() + " " + problem + "; " + fate + " and started with no preferences");
}

bool PreferenceStore::write() {
    if (folder_.empty()) {
        changed_.clear();
        changed_strings_.clear();
        dirty_ = false;
        return true;
    }
    const auto path = file();
    if (unreadable_) {
        report("preferences: " + path.string() + " not saved: the file could not be read and is left untouched");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Under the folder's lock, take in what other Soma processes wrote since this one read
    // the file, lay this process's own changes over it, and write the result.
    FolderLock lock(folder_, kLockWait);
    if (!lock.locked()) {
        report("preferences: " + path.string() + " not saved: the folder " + folder_.string() + " " + lock.problem());
        return false;
    }
    Ints merged;
    Strings merged_strings;
    FileRead current = read_regular_file(path, kMaxFileBytes);
    if (!current.ok() || !parse(current.text, merged, merged_strings).empty()) {
        merged = values_;
        merged_strings = strings_;
    }
    // A key holds one kind: this process's change wins over what the file has, kind and all.
    for (const auto& [key, value] : changed_) {
        merged[key] = value;
        merged_strings.erase(key);
    }
    for (const auto& [key, value] : changed_strings_) {
        merged_strings[key] = value;
        merged.erase(key);
    }

    json ints = json::object();
    for (const auto& [key, value] : merged) ints[key] = value;
    json doc{{kMarker, kVersion}, {"ints", ints}};
    if (!merged_strings.empty()) {
        json strings = json::object();
        for (const auto& [key, value] : merged_strings) strings[key] = value;
        doc["strings"] = strings;
    }
    std::string problem = write_file_atomically(path, doc.dump(1) + "\n");
    if (!problem.empty()) {
        report("preferences: " + path.string() + " not saved: " + problem);
        return false;
    }
    values_ = std::move(merged);
    strings_ = std::move(merged_strings);
    changed_.clear();
    changed_strings_.clear();
    dirty_ = false;
    return true;
}

void PreferenceStore::report(const std::string& line) const {
    if (log_) log_->error(line);
}

}  // namespace soma
