// Where the app finds its data: the folder that holds scenes/, assets/ and content/.
#pragma once

#include <filesystem>

namespace soma {

// The data root: $SOMA_ROOT when set, else share/soma beside the program's bin/ folder (an
// installed copy), else the current folder when it has scenes/ and assets/, else the source
// tree the program sits in when it was built but not installed (build/<preset>/soma).
std::filesystem::path default_data_root();

// The user's data folder for preferences: $XDG_DATA_HOME/soma, else ~/.local/share/soma.
std::filesystem::path default_user_data_dir();

}  // namespace soma
