/*
 * Runs the UTF-8 decoder over a table of byte strings and compares the whole sequence of code
 * points, both for valid text and for malformed input.
 */
#include "render/text/utf8.hpp"

#include <gtest/gtest.h>

namespace soma {
namespace {

struct Utf8Case {
    const char* name;
    std::string_view bytes;
    std::vector<char32_t> code_points;
};

TEST(Utf8, DecodesWellFormedTextAndReplacesEveryFaultWithOneMark) {
    // In the malformed rows each offending byte yields its own mark: the surrogate's three bytes
    // give three. A hex escape swallows following hex digits, which is why 'z' can stand after
    // \x80.
    const Utf8Case cases[] = {
        {"ascii", "Aorta", {U'A', U'o', U'r', U't', U'a'}},
        {"accents and Greek", "é β", {0xE9, U' ', 0x3B2}},
        {"plus-minus and micro", "±5 µm", {0xB1, U'5', U' ', 0xB5, U'm'}},
        {"four bytes", "\xF0\x9F\xAB\x80", {0x1FAC0}},
        {"lone continuation", "a\x80z", {U'a', kReplacementCharacter, U'z'}},
        {"cut short", "a\xC3", {U'a', kReplacementCharacter}},
        {"overlong slash", "\xC0\xAF", {kReplacementCharacter, kReplacementCharacter}},
        {"surrogate", "\xED\xA0\x80", {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter}},
        {"past the last code point", "\xF4\x90\x80\x80", {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter, kReplacementCharacter}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_utf8(c.bytes), c.code_points) << c.name;
}

}  // namespace
}  // namespace soma
