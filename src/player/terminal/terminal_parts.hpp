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

// Where a finger would tap the part named `word` (as show_part_named takes it) as the model
// stands: sets `x`, `y` (canvas pixels), or returns what to tell the learner (no such part, or hidden from view).
std::string part_tap_point_named(Engine& engine, const std::string& word, float& x, float& y);

// "Highlighted: TITLE" (with ", pinned" when a pin points at it), or "" when nothing is.
std::string highlight_text(Engine& engine);

}  // namespace soma
