// UTF-8 decoding for text drawing and layout: bytes in, code points out, never failing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace soma {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of `text`. A malformed or truncated sequence, an overlong form or a
// surrogate becomes one U+FFFD and decoding goes on at the next byte.
std::vector<char32_t> decode_utf8(std::string_view text);

}  // namespace soma
