/*
 * Pins how a text is split and folded into words for comparison, and how the edits between two
 * spellings are counted up to a limit.
 */
#include "learn/text_match.hpp"

#include <gtest/gtest.h>

namespace soma::learn {
namespace {

// An apostrophe is dropped while a hyphen splits, so "heart's left-side" gives three words; "toe"
// keeps the "oe" that "oedema" loses.
TEST(TextMatchTest, WordsAreFoldedToOneSpelling) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"The Oesophagus", {"the", "esophagus"}},
        {"esophagus", {"esophagus"}},
        {"Haemorrhage, oedema", {"hemorrhage", "edema"}},
        {"heart's left-side", {"hearts", "left", "side"}},
        {"toe", {"toe"}},
        {"Fémur ÉTÉ", {"femur", "ete"}},
        {"  ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(match_words(c.text), c.words) << c.text;
}

// A pair beyond the limit gives limit + 1, not its real distance: "a" and "abcdef" are five
// insertions apart, yet with limit 2 the result is 3.
TEST(TextMatchTest, SpellingDistanceCountsEditsAndStopsAtTheLimit) {
    struct Case {
        const char* a;
        const char* b;
        int limit;
        int distance;
    } cases[] = {
        {"pericardum", "pericardium", 2, 1}, {"humerous", "humerus", 2, 1}, {"hart", "heart", 1, 1},
        {"atruim", "atrium", 1, 1},  // two neighbours swapped
        {"liver", "liver", 1, 0},    {"kidney", "spleen", 2, 3},           {"a", "abcdef", 2, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(spelling_distance(c.a, c.b, c.limit), c.distance) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace soma::learn
