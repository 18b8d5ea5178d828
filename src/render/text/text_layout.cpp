/*
 * Turns text into positioned glyphs by trying one size after another. layout_text decodes the text
 * once, then calls layout_at for each size until the result fits or the smallest size is reached.
 * layout_at measures the words afresh, since widths depend on the size, fills lines greedily,
 * checks the block against the padded rectangle and then places the glyphs.
 */
#include "render/text/text_layout.hpp"

#include <algorithm>

#include "render/text/utf8.hpp"

namespace soma {
namespace {

constexpr float kShrinkStep = 0.94f;  // each try is this much smaller than the last

struct Word {
    size_t begin = 0, end = 0;  // code point range
    float width = 0.0f;
    bool starts_paragraph = false;
};

// Code points with layout's whitespace made plain: tabs become spaces, carriage returns go.
std::vector<char32_t> plain_code_points(std::string_view text) {
    std::vector<char32_t> out;
    for (char32_t cp : decode_utf8(text)) {
        if (cp == '\r') continue;
        out.push_back(cp == '\t' ? U' ' : cp);
    }
    return out;
}

// Kerning counts only between neighbours inside the run. layout_at moves its pen by the same rule,
// and the two must agree or centred lines would sit off centre.
float run_width(const std::vector<char32_t>& cps, size_t begin, size_t end, const Font& font, float size) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        width += font.advance(cps[i], size);
        if (i + 1 < end) width += font.kerning(cps[i], cps[i + 1], size);
    }
    return width;
}

// The words of the text (runs between spaces and line breaks), in order.
std::vector<Word> words_of(const std::vector<char32_t>& cps, const Font& font, float size) {
    std::vector<Word> words;
    bool paragraph_start = true;
    size_t i = 0;
    while (i < cps.size()) {
        // Line breaks before the first word add nothing, and one right after a word only ends its
        // line: "a\n\nb" gives three lines, "a\n" gives one. A line of spaces alone counts as
        // empty.
        if (cps[i] == '\n') {
            // An empty paragraph is an empty line: mark it with an empty word.
            if (paragraph_start && !words.empty()) words.push_back({i, i, 0.0f, true});
            paragraph_start = true;
            ++i;
            continue;
        }
        if (cps[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < cps.size() && cps[end] != ' ' && cps[end] != '\n') ++end;
        words.push_back({i, end, run_width(cps, i, end, font, size), paragraph_start});
        paragraph_start = false;
        i = end;
    }
    return words;
}

TextLayout layout_at(const std::vector<char32_t>& cps, const Font& font, const Rect& rect, const TextBox& box, float size) {
    TextLayout layout;
    layout.size = size;
    const float inner_width = rect.width - 2.0f * box.padding;
    const float inner_height = rect.height - 2.0f * box.padding;
    const float space = font.advance(U' ', size);
    auto words = words_of(cps, font, size);

    // Greedy lines: as many words as fit, a word wider than the line alone on its own.
    struct Line {
        size_t first = 0, last = 0;  // word range
        float width = 0.0f;
    };
    std::vector<Line> lines;
    for (size_t w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        if (word.width > inner_width) layout.word_too_wide = true;
        // An exact fit counts: a line of 120, a space of 10 and a word of 70 fill an inner width
        // of 200. Runs of spaces in the text shrink to this single space.
        bool fits_on_line = !lines.empty() && !word.starts_paragraph &&
                            lines.back().width + space + word.width <= inner_width;
        if (fits_on_line) {
            lines.back().last = w + 1;
            lines.back().width += space + word.width;
        } else {
            lines.push_back({w, w + 1, word.width});
        }
    }
    layout.lines = static_cast<int>(lines.size());
    // Text without words keeps the default of fitting, so layout_text stops at its first size.
    if (lines.empty()) return layout;

    const float line_height = font.line_height(size);
    // From the first line's ascent to the last line's descent: three lines with line height 44,
    // ascent 32 and descent 8 are 2 * 44 + 40 = 128 high.
    layout.height = static_cast<float>(lines.size() - 1) * line_height + font.ascent(size) + font.descent(size);
    for (const auto& line : lines) layout.widest_line = std::max(layout.widest_line, line.width);
    layout.fits = !layout.word_too_wide && layout.height <= inner_height && layout.widest_line <= inner_width;

    float top = rect.y + box.padding;
    // Equal padding above and below cancels out, so the full rectangle serves for centring; a
    // block that is too high sticks out equally at both ends.
    if (box.centre_vertically) top = rect.y + (rect.height - layout.height) * 0.5f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = rect.x + box.padding;
        if (box.align == TextAlign::Centre) x = rect.x + (rect.width - line.width) * 0.5f;
        float baseline = top + font.ascent(size) + static_cast<float>(l) * line_height;
        for (size_t w = line.first; w < line.last; ++w) {
            const Word& word = words[w];
            for (size_t i = word.begin; i < word.end; ++i) {
                layout.glyphs.push_back({cps[i], x, baseline});
                x += font.advance(cps[i], size);
                if (i + 1 < word.end) x += font.kerning(cps[i], cps[i + 1], size);
            }
            // The space added after a line's last word has no effect, as x starts anew on each
            // line.
            x += space;
        }
    }
    return layout;
}

}  // namespace

TextLayout layout_text(std::string_view text, const Font& font, const Rect& rect, const TextBox& box) {
    const auto cps = plain_code_points(text);
    // A min_size above size means a single try at box.size.
    const float smallest = std::min(box.min_size, box.size);
    // The clamp lands exactly on the smallest size, which ends the loop: from 40 down to 24 it
    // tries 40, 37.6, 35.3 and so on to 24.4, then 24.
    for (float size = box.size;; size = std::max(smallest, size * kShrinkStep)) {
        TextLayout layout = layout_at(cps, font, rect, box, size);
        if (layout.fits || size <= smallest) return layout;
    }
}

}  // namespace soma
