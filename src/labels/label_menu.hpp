// LabelMenu: the one script behind every anatomy label menu. Each handler shows its own
// row's label panel and hides the menu's others; there is no start work.
#pragma once

#include <vector>

#include "labels/label_menu_table.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"
#include "screens/panel_actions.hpp"

namespace soma {

class ScriptRegistry;

class LabelMenu : public SceneScript {
public:
    // A menu of the class `table` describes, with one empty panel field per row.
    explicit LabelMenu(const LabelMenuTable& table);
    LabelMenu(const LabelMenu&) = delete;
    LabelMenu& operator=(const LabelMenu&) = delete;

    // The label panel fields, in row order (field i is table().rows[i].panel).
    std::vector<Ref<SceneObject>> panels;

    // The handler of row `row` (0-based): shows that row's panel alone.
    void press(int row);

    const LabelMenuTable& table() const { return table_; }

    // Registers every class of label_menu_tables(): its fields in row order, then its handlers.
    static void describe(ScriptRegistry& registry);

private:
    const LabelMenuTable& table_;
    PanelGroup group_;  // points into `panels`, which never changes size
};

}  // namespace soma
