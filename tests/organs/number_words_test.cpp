/*
 * Pins number_word to title-case English words with no separator for sampled values from 1 to 99,
 * so 35 gives ThirtyFive with both parts capitalised, and to std::out_of_range for 0, -1 and 100.
 */
#include "organs/number_words.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace soma {
namespace {

TEST(NumberWord, WritesTitleCaseWordsWithoutSpaces) {
    const std::pair<int, const char*> cases[] = {
        {1, "One"},        {2, "Two"},           {9, "Nine"},         {10, "Ten"},       {11, "Eleven"},
        {12, "Twelve"},    {13, "Thirteen"},     {17, "Seventeen"},   {19, "Nineteen"},  {20, "Twenty"},
        {21, "TwentyOne"}, {29, "TwentyNine"},   {30, "Thirty"},      {35, "ThirtyFive"}, {99, "NinetyNine"}};
    for (const auto& [k, word] : cases) EXPECT_EQ(number_word(k), word) << k;
}

TEST(NumberWord, RejectsNumbersWithoutAWord) {
    for (int k : {0, -1, 100}) EXPECT_THROW(number_word(k), std::out_of_range) << k;
}

}  // namespace
}  // namespace soma
