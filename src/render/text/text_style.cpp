/*
 * Chooses the TextBox for a place and style, and works out which part of a tile is left for its
 * name.
 */
#include "render/text/text_style.hpp"

namespace soma {
namespace {

struct StyleSize {
    float size, min_size;
};

// Canvas units to the em (the canvas is 1080 wide); a text may shrink to about 60 %.
StyleSize style_size(TextStyle style) {
    switch (style) {
        case TextStyle::Title: return {60.0f, 36.0f};
        case TextStyle::Caption: return {32.0f, 22.0f};
        case TextStyle::Body: break;
    }
    return {40.0f, 24.0f};
}

}  // namespace

// Only Text lets the style decide the alignment. Both button places share the last return, and
// TileName ignores the style's sizes.
TextBox text_box_for(TextPlace place, TextStyle style) {
    auto [size, min_size] = style_size(style);
    switch (place) {
        case TextPlace::Text:
            return {.size = size, .min_size = min_size, .padding = 8.0f,
                    .align = style == TextStyle::Title ? TextAlign::Centre : TextAlign::Left};
        case TextPlace::TileName:
            return {.size = 18.0f, .min_size = 13.0f, .padding = 3.0f, .align = TextAlign::Centre, .centre_vertically = true};
        case TextPlace::Button:
        case TextPlace::GuiButton: break;
    }
    return {.size = size, .min_size = min_size, .padding = 8.0f, .align = TextAlign::Centre, .centre_vertically = true};
}

// A 300 by 100 tile keeps a 100 by 100 square for the picture and gives the name the 200 to its
// right. A 100 by 100 tile gives the picture the upper 62 and the name the lower 38.
Rect tile_name_rect(const Rect& tile) {
    if (tile.width > tile.height) return {tile.x + tile.height, tile.y, tile.width - tile.height, tile.height};
    const float picture = tile.height * 0.62f;  // the picture sits in the upper part
    return {tile.x, tile.y + picture, tile.width, tile.height - picture};
}

}  // namespace soma
