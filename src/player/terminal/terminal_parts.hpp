// The terminal's words for models made of named parts: what faces the learner, and showing one.
#pragma once

#include <string>

namespace soma {

class Engine;

// "What you see of the model:" and one line a part that faces the learner (its title and the
// name `show` takes); a line saying so when no model with parts is on screen.
std::string facing_parts_text(Engine& engine);

// Shows the part named `word` (its part name, or its title in any case) as a label does:
// highlighted with a pin from its card, turned forward when hidden. Returns what to tell the
// learner when that is not possible, else "".
std::string show_part_named(Engine& engine, const std::string& word);

// "Highlighted: TITLE" (with ", pinned" when a pin points at it), or "" when nothing is.
std::string highlight_text(Engine& engine);

}  // namespace soma
