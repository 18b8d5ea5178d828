// A glyph atlas on the CPU: glyphs rasterised once each per pixel size and packed in rows
// into one square coverage bitmap that a renderer uploads as a texture when it changed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/text/font.hpp"

namespace soma {

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // where it sits in the atlas, in pixels
    int left = 0, top = 0;                    // bitmap offset from the pen, in pixels (y down)
};

class GlyphAtlas {
public:
    // An empty atlas `side` pixels square.
    explicit GlyphAtlas(int side = 2048);

    // The glyph of `cp` at `pixel_size` pixels to the em, rasterised and packed on first use.
    // When the atlas is full it is emptied and starts over (generation() changes).
    AtlasGlyph glyph(const Font& font, char32_t cp, int pixel_size);

    int side() const { return side_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Whether pixels changed since the last mark_uploaded().
    bool dirty() const { return dirty_; }
    void mark_uploaded() { dirty_ = false; }
    // How many times the atlas was emptied for lack of room.
    int generation() const { return generation_; }

private:
    void clear();

    int side_;
    std::vector<unsigned char> pixels_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;  // (pixel size, code point) -> place
    int row_x_ = 1, row_y_ = 1, row_height_ = 0;            // the row being filled; 1 px gutters
    bool dirty_ = true;
    int generation_ = 0;
};

}  // namespace soma
