// Registers the search and practice scripts.
#pragma once

namespace soma {
class ScriptRegistry;
}

namespace soma::learn {

// Adds SearchField and PracticeCard to `registry`.
void register_learn(ScriptRegistry& registry);

}  // namespace soma::learn
