// Where the app finds its data: the folder that holds scenes/, assets/ and content/.
#pragma once

#include <filesystem>

namespace soma {

// The data root: $SOMA_ROOT when set, else the current folder when it has scenes/, else the
// source tree the program was built from.
std::filesystem::path default_data_root();

// The user's data folder for preferences: $XDG_DATA_HOME/soma, else ~/.local/share/soma.
std::filesystem::path default_user_data_dir();

}  // namespace soma
