// Text matching for search: words in a comparable form, and a bounded spelling distance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soma::learn {

// The words of `text` in the form search compares: lower case, accents dropped, and the
// British "oe"/"ae" spellings folded ("oesophagus" and "esophagus" are one word).
std::vector<std::string> match_words(std::string_view text);

// `text` in that form as one string, words joined by single blanks.
std::string match_form(std::string_view text);

// The edit distance between `a` and `b` (insertions, deletions, substitutions and swaps of
// neighbours), or `limit + 1` as soon as it is known to exceed `limit`.
int spelling_distance(std::string_view a, std::string_view b, int limit);

// How far a query word of this length may be misspelt: 0 below 4 letters, 1 up to 7, else 2.
int spelling_allowance(std::size_t length);

}  // namespace soma::learn
