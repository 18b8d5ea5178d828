// The app's description as data: every script class with its fields and handlers, and the
// tables of the table-driven families (detail selectors, label menus). Written by
// `soma describe --json`; the scene and tour generators read it, so the C++ tables are the
// one source of those names.
#pragma once

#include <nlohmann/json.hpp>

namespace soma {

class ScriptRegistry;

// {"classes": [...], "selectors": [...], "label_menus": [...]} in registration order;
// docs/scene-format.md describes the shape.
nlohmann::json describe_app(const ScriptRegistry& registry);

}  // namespace soma
