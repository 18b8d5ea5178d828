#include "player/window/window_text_wrap.hpp"

#include <utility>

namespace soma {
namespace {

// Splits one paragraph (no line breaks) into `lines`.
void wrap_paragraph(std::string_view paragraph, float max_width, const TextMeasure& width_of,
                    std::vector<std::string>& lines) {
    std::string line;
    size_t first = lines.size();
    size_t pos = 0;
    while (pos < paragraph.size()) {
        size_t start = paragraph.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(start, end - start);
        pos = end;

        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (width_of(candidate) <= max_width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        // A word too wide for a line of its own is cut where it stops fitting.
        while (!word.empty() && width_of(word) > max_width) {
            size_t fit = 1;  // at least one character a line, or nothing would ever fit
            while (fit < word.size() && width_of(word.substr(0, fit + 1)) <= max_width) ++fit;
            lines.emplace_back(word.substr(0, fit));
            word.remove_prefix(fit);
        }
        line = std::string(word);
    }
    // An empty paragraph is an empty line; a cut word leaves nothing more to add.
    if (!line.empty() || lines.size() == first) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, float max_width, const TextMeasure& width_of) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t pos = 0;
    while (true) {
        size_t end = text.find('\n', pos);
        wrap_paragraph(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos), max_width,
                       width_of, lines);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return lines;
}

}  // namespace soma
