// Texts in the window: a small built-in block font scaled to the canvas, word-wrapped in
// a rectangle, in a size for each text style.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui_element.hpp"

namespace soma {

enum class TextAlign { Left, Centre };

struct TextLayout {
    TextStyle style = TextStyle::Body;
    TextAlign align = TextAlign::Left;
    bool centre_vertically = false;
    float padding = 12.0f;  // canvas units kept free inside the rectangle
    // Too many lines for the rectangle: smaller type, down to kSmallestTextShrink of the
    // style's size, before the rest is cut off at the bottom.
    bool shrink_to_fit = true;
};

inline constexpr float kSmallestTextShrink = 0.6f;

// Canvas units per font pixel for a style: titles larger, captions smaller.
float text_scale(TextStyle style);
// How wide `text` is drawn at `scale`, in canvas units.
float text_width(std::string_view text, float scale);
// `text` with what the font cannot draw replaced: typographic quotes and dashes by their
// plain forms, any other non-ASCII character by '?'.
std::string drawable_text(std::string_view text);

// Draws `text` wrapped into `rect` (canvas units) in `color`; lines past the bottom are
// cut by the caller's clip. Call between Painter::begin and the end of the frame.
void draw_text(std::string_view text, const Rect& rect, const TextLayout& layout, glm::vec4 color);

}  // namespace soma
