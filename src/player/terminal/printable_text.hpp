// Text from scenes made safe to print on a terminal: no control characters, valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace soma {

// `text` without what a terminal would act on: C0 and C1 control characters and DEL are
// dropped (tabs and line breaks become spaces, so an escape sequence loses its start), and
// bytes that are not valid UTF-8 become U+FFFD.
std::string printable_text(std::string_view text);

}  // namespace soma
