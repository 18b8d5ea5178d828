/*
 * Chooses folders by trying candidates in a fixed order, without creating any. A non-empty
 * environment variable wins unchecked, while the places probed for data must hold both scenes and
 * assets.
 */
#include "app/app_paths.hpp"

#include <cstdlib>

namespace soma {

namespace {

// Errors count as "no" instead of throwing. The empty path is refused first, since its subfolders
// would be looked up in the current folder.
bool holds_data(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder / "scenes", ec) && std::filesystem::is_directory(folder / "assets", ec);
}

}  // namespace

std::filesystem::path default_data_root() {
    if (const char* root = std::getenv("SOMA_ROOT"); root && *root) return root;
    std::error_code ec;
    // On Linux this link names the running program. If it cannot be read, bin stays empty and both
    // program-based candidates are skipped.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path bin = ec ? std::filesystem::path() : program.parent_path();
    // Installed: bin/soma with its data in share/soma beside bin/.
    if (!bin.empty() && holds_data(bin.parent_path() / "share" / "soma")) return bin.parent_path() / "share" / "soma";
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec && holds_data(here)) return here;
    // Built but not installed: build/<preset>/soma inside the source tree.
    if (!bin.empty() && holds_data(bin.parent_path().parent_path())) return bin.parent_path().parent_path();
    // The last resort is returned without having passed holds_data, so a result does not prove
    // that data is there.
    return ec ? std::filesystem::path(".") : here;
}

std::filesystem::path default_user_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "soma";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/soma";
    return std::filesystem::current_path() / ".soma-data";
}

}  // namespace soma
