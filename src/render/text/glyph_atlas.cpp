/*
 * Packs glyph bitmaps left to right in rows, each row as high as its tallest glyph, and remembers
 * where each went. A glyph with no room left empties the whole atlas, so places handed out before
 * generation() changed are no longer valid.
 */
#include "render/text/glyph_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace soma {

GlyphAtlas::GlyphAtlas(int side) : side_(std::max(64, side)), pixels_(static_cast<size_t>(side_) * side_, 0) {}

void GlyphAtlas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    row_x_ = row_y_ = 1;
    row_height_ = 0;
    dirty_ = true;
    ++generation_;
}

AtlasGlyph GlyphAtlas::glyph(const Font& font, char32_t cp, int pixel_size) {
    pixel_size = std::clamp(pixel_size, 1, side_ / 4);
    // Size 40 and 'A' give 0x2800000041. The font is not in the key, so an atlas is meant for one
    // Font.
    std::uint64_t key = (static_cast<std::uint64_t>(pixel_size) << 32) | cp;
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    GlyphBitmap bitmap = font.rasterise(cp, static_cast<float>(pixel_size));
    AtlasGlyph placed{.left = bitmap.left, .top = bitmap.top};
    if (bitmap.width > 0 && bitmap.width + 2 < side_ && bitmap.height + 2 < side_) {
        if (row_x_ + bitmap.width + 1 > side_) {  // next row
            row_x_ = 1;
            row_y_ += row_height_ + 1;
            row_height_ = 0;
        }
        if (row_y_ + bitmap.height + 1 > side_) {
            // The size check above ensures the glyph fits an empty atlas, so this recurses only
            // once.
            clear();
            return glyph(font, cp, pixel_size);
        }
        placed.x = row_x_;
        placed.y = row_y_;
        placed.width = bitmap.width;
        placed.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row)
            std::memcpy(&pixels_[static_cast<size_t>(row_y_ + row) * side_ + row_x_],
                        &bitmap.coverage[static_cast<size_t>(row) * bitmap.width], static_cast<size_t>(bitmap.width));
        row_x_ += bitmap.width + 1;
        row_height_ = std::max(row_height_, bitmap.height);
        dirty_ = true;
    }
    // Glyphs without pixels are stored too, with zero size, and not rasterised again.
    glyphs_.emplace(key, placed);
    return placed;
}

}  // namespace soma
