// ShareSettings: the identifiers that Share passes to Java, read once from a settings file
// (config/java-bridge.json under the data root) and checked for their form.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace soma {

struct ShareSettings {
    std::string ad_account_id;            // 15 lower-case hexadecimal characters
    std::string interstitial_section_id;  // 9 decimal digits
    std::string wall_section_id;          // 9 decimal digits, not the interstitial's
};

// A settings file that is missing, not JSON, or holds a value of the wrong form; `what()`
// names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks `file`; throws SettingsError.
ShareSettings read_share_settings(const std::filesystem::path& file);

// The settings Share uses: read from the settings file on first use and kept for the run;
// throws SettingsError (again on each use) when the file is bad or was never set.
const ShareSettings& share_settings();
// Uses `file` from now on (read on the next use); the app sets it at start-up.
void use_share_settings_file(const std::filesystem::path& file);
// The file in use: the one set, else an empty path (the ads layer knows no data root).
std::filesystem::path share_settings_file();

}  // namespace soma
