// The anatomy label menus as data: one table a class, each row pairing a label panel field
// with the handler that shows it. Read by the generic LabelMenu, the registration, and tools
// that check scenes against the classes.
#pragma once

#include <string>
#include <vector>

namespace soma {

// One structure of a menu: its label panel field and its handler, as the scenes bind them.
struct LabelRow {
    std::string panel;
    std::string handler;
};

struct LabelMenuTable {
    std::string class_name;
    // Rows in declaration order: panel k and handler k belong together.
    std::vector<LabelRow> rows;

    // Panel field names in declaration order (the class's one panel group).
    std::vector<std::string> panel_names() const;
    // Handler names in declaration order.
    std::vector<std::string> handler_names() const;
};

// The 10 label menu classes, in registration order.
const std::vector<LabelMenuTable>& label_menu_tables();

// The table of class `name`, or nullptr.
const LabelMenuTable* find_label_menu_table(const std::string& name);

}  // namespace soma
