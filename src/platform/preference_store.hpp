// PreferenceStore: the persistent key/value store (integers and texts by key), kept in one file of the
// user's data folder and replaced atomically on every change, merging what other processes
// wrote under the folder's lock.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace soma {

class DebugLog;

class PreferenceStore {
public:
    // The file's name inside the data folder.
    static constexpr const char* kFileName = "prefs.json";

    // A store over `folder`/prefs.json, reporting problems on `log`; an empty folder keeps
    // the entries in memory only. The file is read at the first use, not here, so that the
    // report of a damaged file reaches the sinks attached after construction.
    explicit PreferenceStore(std::filesystem::path folder = {}, DebugLog* log = nullptr);

    // Whether `key` has a value.
    bool has_key(std::string_view key) const;
    // Stores `value` under `key` and writes the file through at once when that changes it.
    void set_int(const std::string& key, int value);
    // The value under `key`, or nullopt.
    std::optional<int> get_int(const std::string& key) const;
    // Stores text `value` under `key` (a key holds an integer or a text, the last one set) and
    // writes the file through at once when that changes it.
    void set_string(const std::string& key, const std::string& value);
    // The text under `key`, or nullopt (no entry, or an integer there).
    std::optional<std::string> get_string(const std::string& key) const;
    // Writes the entries through to storage if an earlier write failed; called at quit.
    void save();

    // The file the store reads and writes (empty for a memory-only store).
    std::filesystem::path file() const;

private:
    void ensure_loaded() const;
    void load() const;
    bool write();
    void report(const std::string& line) const;

    std::filesystem::path folder_;
    DebugLog* log_ = nullptr;
    mutable bool loaded_ = false;
    mutable std::map<std::string, int, std::less<>> values_;
    mutable std::map<std::string, std::string, std::less<>> strings_;
    std::map<std::string, int, std::less<>> changed_;  // set by this process, not yet on storage
    std::map<std::string, std::string, std::less<>> changed_strings_;
    bool dirty_ = false;  // entries not yet on storage (an earlier write failed)
    mutable bool unreadable_ = false;  // the file exists but could not be read: never replace it
};

}  // namespace soma
