/*
 * Loads the identifiers for Java from a JSON file and keeps them in one process-wide cache. The
 * kRules table drives the search for unknown keys, the form checks and the copying into fields, so
 * a new identifier needs a member and a row there. share_settings reads the file on demand, and
 * use_share_settings_file discards what was read. Errors found here are thrown as SettingsError
 * with the file name in front, apart from a path that was never set.
 */
#include "ads/share_settings.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/json_text.hpp"
#include "platform/safe_file.hpp"

namespace soma {

namespace {

struct KeyRule {
    const char* key;
    // Pointer to the member that receives the value, so one loop can fill every field without a
    // branch per key.
    std::string ShareSettings::*slot;
    std::size_t length;
    bool hex;  // lower-case hexadecimal, else decimal digits
    const char* form;
};

constexpr KeyRule kRules[] = {
    {"ad_account_id", &ShareSettings::ad_account_id, 15, true, "15 lower-case hexadecimal characters"},
    {"interstitial_section_id", &ShareSettings::interstitial_section_id, 9, false, "9 decimal digits"},
    {"wall_section_id", &ShareSettings::wall_section_id, 9, false, "9 decimal digits"},
};

// The length must match exactly and each character must be in range, so spaces, signs and
// upper-case letters fail. For the 15-character hexadecimal rule "0123456789abcde" passes and
// "0123456789ABCDE" does not.
bool fits(const std::string& value, const KeyRule& rule) {
    auto digit = [&](char c) { return (c >= '0' && c <= '9') || (rule.hex && c >= 'a' && c <= 'f'); };
    return value.size() == rule.length && std::all_of(value.begin(), value.end(), digit);
}

struct Cache {
    std::filesystem::path file;  // empty until the app names it
    // Empty until a read has succeeded; a failed read leaves it empty.
    std::optional<ShareSettings> settings;
};

// A local static is built on first use, so callers do not depend on the order in which source
// files initialise their globals.
Cache& cache() {
    static Cache value;
    return value;
}

}  // namespace

ShareSettings read_share_settings(const std::filesystem::path& file) {
    const std::string name = file.string();
    // A settings file holds a handful of identifiers.
    constexpr std::size_t kMaxBytes = 64u << 10;
    FileRead read = read_regular_file(file, kMaxBytes);
    if (read.status == FileRead::Status::Missing) throw SettingsError(name + ": cannot be read");
    if (!read.ok()) throw SettingsError(name + ": " + read.problem);
    nlohmann::json json;
    try {
        json = parse_json_text(read.text);
    } catch (const JsonTextError& error) {  // parse errors, depth and number overflow alike
        throw SettingsError(name + ": " + error.what());
    }
    if (!json.is_object()) throw SettingsError(name + ": expected an object of identifiers");
    // Runs before the search for missing keys, so a misspelt key is reported by its own spelling
    // and not as the absence of the right one.
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (std::none_of(std::begin(kRules), std::end(kRules), [&key](const KeyRule& rule) { return key == rule.key; }))
            throw SettingsError(name + ": unknown key '" + key + "'");
    }

    ShareSettings settings;
    for (const auto& rule : kRules) {
        auto found = json.find(rule.key);
        if (found == json.end()) throw SettingsError(name + ": key '" + rule.key + "' is missing");
        if (!found->is_string()) throw SettingsError(name + ": key '" + rule.key + "' must be a text of " + rule.form);
        std::string value = found->get<std::string>();
        if (!fits(value, rule))
            throw SettingsError(name + ": key '" + rule.key + "' must be " + rule.form + ", found '" + value + "'");
        settings.*rule.slot = value;
    }
    // Both have the same form, so the checks above would accept one identifier entered twice.
    if (settings.interstitial_section_id == settings.wall_section_id)
        throw SettingsError(name + ": keys 'interstitial_section_id' and 'wall_section_id' must differ");
    return settings;
}

const ShareSettings& share_settings() {
    Cache& c = cache();
    if (c.file.empty()) throw SettingsError("the Java bridge settings file is not set (the app sets config/java-bridge.json at start-up)");
    // The assignment happens only when the read returns, so after an exception the next call reads
    // the file again.
    if (!c.settings) c.settings = read_share_settings(c.file);
    return *c.settings;
}

void use_share_settings_file(const std::filesystem::path& file) {
    // File and settings are replaced together, so values from the earlier file cannot outlast it;
    // naming the same file again forces a new read.
    cache() = Cache{file, std::nullopt};
}

std::filesystem::path share_settings_file() {
    return cache().file;
}

}  // namespace soma
