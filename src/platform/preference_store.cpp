#include "platform/preference_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/log.hpp"

namespace soma {

namespace {

using nlohmann::json;

// The file is {"soma-preferences": 1, "ints": {"KEY": VALUE, ...}, "strings": {"KEY": "TEXT"}}:
// the marker tells a preferences file from any other JSON; "strings" may be absent (files
// written before texts were kept have none).
constexpr const char* kMarker = "soma-preferences";
constexpr int kVersion = 1;

std::string system_error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Reads the whole file into `text`. Returns "" on success, else the problem; `missing` is
// set when there is no file at all (a fresh data folder, not a fault).
std::string read_file(const std::filesystem::path& file, std::string& text, bool& missing) {
    missing = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {  // no file, or not even its folder
            missing = true;
            return "";
        }
        return system_error("cannot be opened");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return "is not a regular file";
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            std::string problem = system_error("cannot be read");
            ::close(fd);
            return problem;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return "";
}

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

// Parses the file's text into `values`. Returns "" on success, else what is wrong with it.
std::string parse(const std::string& text, std::map<std::string, int, std::less<>>& values,
                  std::map<std::string, std::string, std::less<>>& strings) {
    if (text.empty()) return "is empty";
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "is not valid JSON (cut short or damaged)";
    if (!doc.is_object() || doc.value(kMarker, json()) != kVersion || !doc.contains("ints") || !doc["ints"].is_object())
        return "is not a preferences file of this version";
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

// A name beside `file` that is not taken: prefs.json.damaged, prefs.json.damaged-2, ...
std::filesystem::path aside_name(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file.string() + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    }
}

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

bool sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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
    strings_.erase(key);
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
    values_.erase(key);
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
    std::string text;
    bool missing = false;
    std::string problem = read_file(path, text, missing);
    if (missing) return;
    if (problem.empty()) problem = parse(text, values_, strings_);
    if (problem.empty()) return;
    // Keep the damaged file for whoever wants to look at it, and start empty.
    values_.clear();
    strings_.clear();
    auto aside = aside_name(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    std::string fate = ec ? "could not move it aside (" + ec.message() + ")" : "kept it as " + aside.string();
    report("preferences: " + path.string() + " " + problem + "; " + fate + " and started with no preferences");
}

bool PreferenceStore::write() {
    if (folder_.empty()) {
        dirty_ = false;
        return true;
    }
    json ints = json::object();
    for (const auto& [key, value] : values_) ints[key] = value;
    json doc{{kMarker, kVersion}, {"ints", ints}};
    if (!strings_.empty()) {
        json strings = json::object();
        for (const auto& [key, value] : strings_) strings[key] = value;
        doc["strings"] = strings;
    }
    std::string text = doc.dump(1) + "\n";

    // Write a temporary file, flush it to the device, then rename it over the old file and
    // flush the folder: a crash at any point leaves either the old file or the new one.
    const auto path = file();
    const std::filesystem::path temp = path.string() + ".tmp." + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string problem;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = system_error("cannot create the temporary file");
    } else {
        if (!write_all(fd, text)) problem = system_error("cannot write the temporary file");
        else if (::fsync(fd) != 0) problem = system_error("cannot flush the temporary file");
        if (::close(fd) != 0 && problem.empty()) problem = system_error("cannot close the temporary file");
        if (problem.empty() && ::rename(temp.c_str(), path.c_str()) != 0) problem = system_error("cannot replace the file");
        if (!problem.empty()) ::unlink(temp.c_str());
    }
    if (problem.empty() && !sync_folder(folder_)) problem = system_error("cannot flush the folder");
    if (!problem.empty()) {
        report("preferences: " + path.string() + " not saved: " + problem);
        return false;
    }
    dirty_ = false;
    return true;
}

void PreferenceStore::report(const std::string& line) const {
    if (log_) log_->error(line);
}

}  // namespace soma
