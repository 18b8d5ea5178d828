// The lint's text-fit check: a shipped text must fit its rect at its smallest size, in the
// shipped font and the window's type table, with no word wider than the rect.
#pragma once

#include <optional>
#include <string>

#include "platform/ui_element.hpp"

namespace soma {

class Font;

// What is wrong with how the text of `ui` (a text element or a button) sits in its rect,
// or nothing when it fits.
std::optional<std::string> text_fit_problem(const UiElement& ui, const Font& font);

}  // namespace soma
