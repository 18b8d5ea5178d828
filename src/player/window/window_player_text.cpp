/*
 * Draws text as the quads of a bitmap font. draw_text() first replaces what the font lacks, then
 * wraps the result with text_width() as its measure, shrinks the type and wraps again while the
 * lines are too tall, and at last draws line by line. Measuring and drawing use the same scale, so
 * a line comes out as wide as the wrapping assumed.
 */
#include "player/window/window_player_text.hpp"

#include <algorithm>
#include <vector>

#include <SDL_opengl.h>
// A third-party header: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include "player/window/window_text_wrap.hpp"

namespace soma {
namespace {

constexpr float kLineHeight = 12.0f;  // font pixels from one baseline to the next

// The plain forms of the typographic characters the content uses.
struct Replacement {
    std::string_view utf8, ascii;
};
constexpr Replacement kReplacements[] = {
    {"\u2018", "'"}, {"\u2019", "'"}, {"\u201C", "\""}, {"\u201D", "\""}, {"\u2013", "-"},
    {"\u2014", "-"}, {"\u2026", "..."}, {"\u00A0", " "}, {"\u00B0", "o"}, {"\u00D7", "x"},
};

}  // namespace

float text_scale(TextStyle style) {
    switch (style) {
        case TextStyle::Title: return 5.5f;
        case TextStyle::Caption: return 3.0f;
        case TextStyle::Body: break;
    }
    return 3.8f;
}

// The font measures in its own pixels: a run 40 pixels wide at scale 3.8 takes 152 canvas units.
float text_width(std::string_view text, float scale) {
    std::string copy(text);  // the font wants a mutable C string
    return static_cast<float>(stb_easy_font_width(copy.data())) * scale;
}

std::string drawable_text(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += (c == '\t') ? ' ' : static_cast<char>(c);
            ++i;
            continue;
        }
        bool replaced = false;
        // Near the end of the text substr() returns fewer bytes, so a character cut off there
        // matches nothing and becomes '?'.
        for (const auto& r : kReplacements)
            if (text.substr(i, r.utf8.size()) == r.utf8) {
                out += r.ascii;
                i += r.utf8.size();
                replaced = true;
                break;
            }
        if (replaced) continue;
        // Skip the whole sequence: its lead byte tells its length.
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // One '?' stands for the whole character: an e with an acute accent is the bytes C3 A9, so
        // its length is 2. If a cut-off sequence carries `i` past the end, the loop simply stops.
        out += '?';
        i += length;
    }
    return out;
}

void draw_text(std::string_view text, const Rect& rect, const TextLayout& layout, glm::vec4 color) {
    const std::string drawable = drawable_text(text);
    const float inner_width = rect.width - 2.0f * layout.padding;
    const float smallest = text_scale(layout.style) * kSmallestTextShrink;
    float scale = text_scale(layout.style);
    auto wrap_at = [&](float s) { return wrap_text(drawable, inner_width, [s](std::string_view run) { return text_width(run, s); }); };
    // Less the last line's gap below the letters.
    auto height_of = [](size_t count, float s) { return (static_cast<float>(count) * kLineHeight - 4.0f) * s; };
    auto lines = wrap_at(scale);
    if (lines.empty()) return;
    // Each step takes a tenth off and wraps again, as smaller type may need fewer lines. Body text
    // goes from 3.8 through 3.42, 3.08, 2.77 and 2.49 to 2.28, where std::max() lands exactly on
    // `smallest` and so ends the loop. Three lines at 3.8 are (3 * 12 - 4) * 3.8 = 121.6 units
    // high.
    while (layout.shrink_to_fit && scale > smallest && height_of(lines.size(), scale) > rect.height - 2.0f * layout.padding) {
        scale = std::max(smallest, scale * 0.9f);
        lines = wrap_at(scale);
    }

    float block_height = height_of(lines.size(), scale);
    float y = rect.y + layout.padding;
    // Centring ignores the padding, and a block taller than the rectangle sticks out equally above
    // and below.
    if (layout.centre_vertically) y = rect.y + (rect.height - block_height) * 0.5f;

    static std::vector<char> buffer(1 << 16);  // the font's quads; 270 bytes a character
    glColor4f(color.r, color.g, color.b, color.a);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const auto& line : lines) {
        float x = rect.x + layout.padding;
        if (layout.align == TextAlign::Centre) x = rect.x + (rect.width - text_width(line, scale)) * 0.5f;
        std::string copy = line;
        // The font stops writing when the buffer is full, which would lose the end of a long line,
        // so the buffer grows first.
        if (buffer.size() < copy.size() * 300) buffer.resize(copy.size() * 300);
        int quads = stb_easy_font_print(0.0f, 0.0f, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
        glPushMatrix();
        // The quads start at the font's origin; this moves them to the line's place on top of the
        // canvas matrix, and the pop restores that matrix for the next line.
        glTranslatef(x, y, 0.0f);
        glScalef(scale, scale, 1.0f);
        // Each vertex takes 16 bytes, three floats and a colour. Only x and y are read, so the
        // text takes the colour set by glColor4f.
        glVertexPointer(2, GL_FLOAT, 16, buffer.data());
        glDrawArrays(GL_QUADS, 0, quads * 4);
        glPopMatrix();
        y += kLineHeight * scale;
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace soma
