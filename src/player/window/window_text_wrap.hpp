// Word wrapping for the window's texts: lines that fit a width, for any font's measure.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace soma {

// How wide a run of text is drawn, in the same unit as the width it must fit.
using TextMeasure = std::function<float(std::string_view)>;

// Splits `text` into lines no wider than `max_width`: breaks at spaces, keeps the text's own
// line breaks, and cuts a word that is wider than a whole line between its characters.
// Runs of spaces collapse at a break; an empty text gives no lines.
std::vector<std::string> wrap_text(std::string_view text, float max_width, const TextMeasure& width_of);

}  // namespace soma
