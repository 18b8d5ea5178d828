// Text layout: a pure function of text, font and rectangle. Wraps at word boundaries only,
// shrinks the text until it fits the rectangle (down to a smallest size), and says when it
// still does not fit.
#pragma once

#include <string_view>
#include <vector>

#include "platform/ui_element.hpp"
#include "render/text/font.hpp"

namespace soma {

enum class TextAlign { Left, Centre };

// How a text sits in its rectangle. Sizes are the font's em in the rectangle's unit.
struct TextBox {
    float size = 40.0f;      // the size it is drawn at when it fits
    float min_size = 24.0f;  // the smallest it may shrink to
    float padding = 12.0f;   // kept free inside the rectangle on every side
    TextAlign align = TextAlign::Left;
    bool centre_vertically = false;
};

struct PlacedGlyph {
    char32_t code_point = 0;
    float x = 0.0f;         // the pen's position on the baseline
    float baseline = 0.0f;
};

struct TextLayout {
    float size = 0.0f;                // the size chosen
    std::vector<PlacedGlyph> glyphs;  // spaces left out
    int lines = 0;
    float height = 0.0f;              // of the block of lines
    float widest_line = 0.0f;
    bool fits = true;                 // every line within the padded rectangle, at `size`
    bool word_too_wide = false;       // some word alone is wider than the rectangle at `size`
};

// Lays `text` (UTF-8, '\n' breaks a line) out in `rect`: lines break only at spaces, never
// inside a word; the largest size from box.size down to box.min_size at which every line fits
// the padded rectangle is chosen. When even box.min_size does not fit, the layout at
// box.min_size is returned with `fits` false (a word too wide overflows its line's end).
TextLayout layout_text(std::string_view text, const Font& font, const Rect& rect, const TextBox& box);

}  // namespace soma
