#include "app/app_paths.hpp"

#include <cstdlib>

#ifndef SOMA_SOURCE_DIR
#define SOMA_SOURCE_DIR "."
#endif

namespace soma {

std::filesystem::path default_data_root() {
    if (const char* root = std::getenv("SOMA_ROOT"); root && *root) return root;
    std::error_code ec;
    if (std::filesystem::is_directory("scenes", ec)) return std::filesystem::current_path();
    return SOMA_SOURCE_DIR;
}

std::filesystem::path default_user_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "soma";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/soma";
    return std::filesystem::current_path() / ".soma-data";
}

}  // namespace soma
