// A TrueType font read from a file: glyph metrics and kerning at any size, and glyph bitmaps.
// Sizes are the font's em in whatever unit the caller uses (canvas units or pixels).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace soma {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;               // offset of the bitmap's top-left from the pen, in pixels (y down)
    std::vector<unsigned char> coverage;  // width * height, 0..255
};

class Font {
public:
    // Reads the font at `file` (a regular file of at most 32 MB). nullptr with `error` set
    // ("<file>: <what is wrong>") when it cannot be read or is not a TrueType font.
    static std::unique_ptr<Font> load(const std::filesystem::path& file, std::string& error);
    // Reads a font from bytes already in memory; nullptr when they are not a TrueType font.
    static std::unique_ptr<Font> from_bytes(std::vector<unsigned char> bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Whether the font has a glyph of its own for `cp` (else it draws its missing-glyph box).
    bool has_glyph(char32_t cp) const;
    // How far the pen moves after `cp` at `size`.
    float advance(char32_t cp, float size) const;
    // The kerning adjustment between `left` and `right` at `size` (negative: closer).
    float kerning(char32_t left, char32_t right, float size) const;
    // Height above the baseline, depth below it (positive), and baseline-to-baseline distance.
    float ascent(float size) const;
    float descent(float size) const;
    float line_height(float size) const;
    // The glyph of `cp` rasterised at `pixel_size` pixels to the em.
    GlyphBitmap rasterise(char32_t cp, float pixel_size) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace soma
