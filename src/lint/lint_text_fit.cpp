/*
 * Lays out the text of a text element or button in its rect and turns a failed fit into a message.
 */
#include "lint/lint_text_fit.hpp"

#include "render/text/text_layout.hpp"
#include "render/text/text_style.hpp"

namespace soma {

std::optional<std::string> text_fit_problem(const UiElement& ui, const Font& font) {
    if (ui.text.empty() || (ui.kind != UiKind::Text && ui.kind != UiKind::Button)) return std::nullopt;
    TextBox box = text_box_for(ui.kind == UiKind::Text ? TextPlace::Text : TextPlace::Button, ui.style);
    TextLayout layout = layout_text(ui.text, font, ui.rect, box);
    if (layout.fits) return std::nullopt;
    // Comes before the height message, since more height would not help a word that is too wide.
    if (layout.word_too_wide) return std::string("a word is wider than its rect even at the smallest size");
    // The padding counts above and below the lines. Adding 0.5 rounds to the nearest unit, so 41.6
    // is shown as 42.
    return "the text needs " + std::to_string(static_cast<int>(layout.height + 2 * box.padding + 0.5f)) +
           " units of height at the smallest size, its rect has " + std::to_string(static_cast<int>(ui.rect.height));
}

}  // namespace soma
