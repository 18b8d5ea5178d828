// The organ detail selectors as data: one table a class, with its layout, its panel fields
// and its handlers in declaration order, and what each handler shows. Read by the generic
// DetailSelector, the registration, and tools that check scenes against the classes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace soma {

// Where a selector's opening panel is, and so which panel handler k shows.
enum class SelectorLayout {
    OpeningFirst,  // opens on panel 1; handler k shows panel k+1; GetBack hides the selector
    OpeningLast,   // opens on panel n; handler k shows panel k; Hide_Detail_Button hides it
};

// One numbered handler: a single walk over the first `walk` panels of the group.
struct SelectorHandler {
    std::string name;
    // Index (0-based) of the panel it turns on; nullopt when it only turns panels off.
    std::optional<int> shows;
    // How many panels the walk sets, from the first: all of them, except where a class says less.
    int walk = 0;
};

struct SelectorTable {
    std::string class_name;
    SelectorLayout layout;
    // Panel field names in declaration order; they form the class's one panel group.
    std::vector<std::string> panels;
    // Numbered handlers in declaration order.
    std::vector<SelectorHandler> handlers;
    // The operation declared after the numbered handlers: "GetBack" or "Hide_Detail_Button".
    std::string back;

    // Index (0-based) of the panel OnSceneStart shows.
    int opening_panel() const;
    // Every handler name in declaration order: the numbered ones, then `back`.
    std::vector<std::string> handler_names() const;
};

// The 27 selector classes, in registration order.
const std::vector<SelectorTable>& selector_tables();

// The table of class `name`, or nullptr.
const SelectorTable* find_selector_table(const std::string& name);

}  // namespace soma
