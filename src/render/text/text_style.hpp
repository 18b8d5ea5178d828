// The one table of how texts are set: size, smallest size, padding and alignment for each
// kind of element and text style, shared by the window's drawing and the lint's fit check.
#pragma once

#include "platform/ui_element.hpp"
#include "render/text/text_layout.hpp"

namespace soma {

// Where a text is set: a text element, a scene button's caption, an immediate-mode GUI button.
enum class TextPlace { Text, Button, GuiButton };

// How a text of `style` is set in a `place`.
TextBox text_box_for(TextPlace place, TextStyle style);

}  // namespace soma
