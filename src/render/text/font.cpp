/*
 * Wraps stb_truetype in a Font that owns the font's bytes and stb's parsed view of them. load
 * checks the path and the size, reads the file and passes the bytes to from_bytes, which parses
 * them and builds the Impl the queries share. Glyph queries turn a code point into a glyph index
 * through Impl's cache, ask stb for font units and scale them to the caller's em. The cache is
 * written from const methods, so threads sharing one Font need a lock of their own.
 */
#include "render/text/font.hpp"

#include <fstream>
#include <system_error>

// A third-party header: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace soma {
namespace {

// 33,554,432 bytes; a file of exactly this size still loads.
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

}  // namespace

struct Font::Impl {
    // info points into this buffer, so it must live as long as info and never be resized after
    // from_bytes.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float units_per_em = 1.0f;  // stb's scale for an em of 1
    int ascent = 0, descent = 0, line_gap = 0;
    mutable std::unordered_map<char32_t, int> glyphs;  // code point -> glyph index, looked up once

    // A code point the font lacks gives index 0, which is cached like any other.
    int glyph(char32_t cp) const {
        auto found = glyphs.find(cp);
        if (found != glyphs.end()) return found->second;
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        glyphs.emplace(cp, index);
        return index;
    }
    // With 1000 units to the em, size 40 gives 0.04, so an advance of 500 units becomes 20.
    float scale(float size) const { return size * units_per_em; }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr can only delete Impl where its type is complete.
Font::~Font() = default;

std::unique_ptr<Font> Font::from_bytes(std::vector<unsigned char> bytes) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // stb gets a pointer without a length and looks at up to 12 header bytes to tell a single font
    // from a collection.
    if (impl->bytes.size() < 12) return nullptr;
    // Index 0 is the first font of a collection; bytes of no known kind give -1.
    int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) return nullptr;
    impl->units_per_em = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->line_gap);
    // The constructor is private, out of make_unique's reach.
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        error = file.string() + ": not a readable font file";
        return nullptr;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFontBytes) {
        error = file.string() + ": font file larger than 32 MB";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    // A file that did not open fails here too, as does one that shrank since its size was taken.
    // An empty file passes and is turned down by from_bytes.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = file.string() + ": cannot read the font file";
        return nullptr;
    }
    auto font = from_bytes(std::move(bytes));
    if (!font) error = file.string() + ": not a TrueType font";
    return font;
}

bool Font::has_glyph(char32_t cp) const { return impl_->glyph(cp) != 0; }

float Font::advance(char32_t cp, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, impl_->glyph(cp), &advance, &bearing);
    return static_cast<float>(advance) * impl_->scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
    int kern = stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyph(left), impl_->glyph(right));
    return static_cast<float>(kern) * impl_->scale(size);
}

float Font::ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->scale(size); }
// stb's descent is negative below the baseline: -200 units count as 200.
float Font::descent(float size) const { return static_cast<float>(-impl_->descent) * impl_->scale(size); }
float Font::line_height(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->line_gap) * impl_->scale(size);
}

GlyphBitmap Font::rasterise(char32_t cp, float pixel_size) const {
    GlyphBitmap bitmap;
    float scale = impl_->scale(pixel_size);
    int glyph = impl_->glyph(cp);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline with y down, so y0 is negative for a glyph
    // that rises above it.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.left = x0;
    bitmap.top = y0;
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > 1024 || bitmap.height > 1024) {
        bitmap.width = bitmap.height = 0;  // a space, or a size no text asks for
        return bitmap;
    }
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    // The stride equals the width, so rows lie back to back, as GlyphAtlas expects when it copies
    // them.
    stbtt_MakeGlyphBitmap(&impl_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale, glyph);
    return bitmap;
}

}  // namespace soma
