/*
 * Serves all label menus with one class, registered once per table under that table's name, with
 * handlers that carry their row number.
 */
#include "labels/label_menu.hpp"

#include <functional>
#include <memory>

#include "platform/script_registry.hpp"

namespace soma {

LabelMenu::LabelMenu(const LabelMenuTable& table) : panels(table.rows.size()), table_(table) {
    for (auto& panel : panels) group_.push_back(&panel);
}

// The row is not range-checked, so it must be below the number of table rows, as the handlers made
// in describe guarantee.
void LabelMenu::press(int row) { ShowOnly(group_, {group_[row]}); }

void LabelMenu::describe(ScriptRegistry& registry) {
    for (const LabelMenuTable& table : label_menu_tables()) {
        auto builder = registry.add<LabelMenu>(table.class_name, [&table] { return std::make_shared<LabelMenu>(table); });
        for (size_t i = 0; i < table.rows.size(); ++i)
            builder.field<Ref<SceneObject>>(table.rows[i].panel, [i](LabelMenu& s) -> Ref<SceneObject>& { return s.panels[i]; });
        for (size_t i = 0; i < table.rows.size(); ++i)
            builder.handler(table.rows[i].handler, [i](LabelMenu& s) { s.press(static_cast<int>(i)); });
    }
}

}  // namespace soma
