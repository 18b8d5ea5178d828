/*
 * Builds number words from two lookup tables, one for values below twenty and one for tens.
 */
#include "organs/number_words.hpp"

#include <array>
#include <stdexcept>

namespace soma {

std::string number_word(int k) {
    static constexpr std::array<const char*, 20> kSmall = {
        "",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
        "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
        "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
    static constexpr std::array<const char*, 10> kTens = {"",      "",      "Twenty",  "Thirty", "Forty",
                                                          "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    // Must precede the lookups, since it keeps both indexes inside their arrays.
    if (k < 1 || k > 99) throw std::out_of_range("no number word for " + std::to_string(k));
    if (k < 20) return kSmall[k];
    // For 42, kTens[4] and kSmall[2] join as "FortyTwo".
    return std::string(kTens[k / 10]) + kSmall[k % 10];
}

}  // namespace soma
