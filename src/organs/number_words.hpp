// Number words: the English words the selectors' panel and handler names are built from.
#pragma once

#include <string>

namespace soma {

// The title-case English word of `k` without spaces or hyphens ("One", "Twelve", "TwentyOne"),
// for 1 <= k <= 99; throws std::out_of_range otherwise.
std::string number_word(int k);

}  // namespace soma
