// The one table of how texts are set: size, smallest size, padding and alignment for each
// kind of element and text style, shared by the window's drawing and the lint's fit check.
#pragma once

#include "platform/ui_element.hpp"
#include "render/text/text_layout.hpp"

namespace soma {

// Where a text is set: a text element, a scene button's caption, an immediate-mode GUI button,
// the name on an immediate-mode picture button (a launcher tile) beside its picture.
enum class TextPlace { Text, Button, GuiButton, TileName };

// How a text of `style` is set in a `place`. A tile's name has a size of its own, as small as
// the tile allows, whatever the style.
TextBox text_box_for(TextPlace place, TextStyle style);

// Where the name goes on a picture button at `tile`: the lower part of a square tile, the part
// right of the picture on a wide one (the picture drawn into the image leaves that part free).
Rect tile_name_rect(const Rect& tile);

}  // namespace soma
