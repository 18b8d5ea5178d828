/*
 * Turns selector tables into scripts that show and hide panels. Registration gives the classes a
 * shared implementation, with fields and handlers bound by index; a press then looks up its table
 * entry and passes part of the panel group to the panel actions.
 */
#include "organs/detail_selector.hpp"

#include <functional>
#include <memory>

#include "platform/script_registry.hpp"

namespace soma {

DetailSelector::DetailSelector(const SelectorTable& table) : panels(table.panels.size()), table_(table) {
    for (auto& panel : panels) group_.push_back(&panel);
}

void DetailSelector::OnSceneStart() { ShowOnly(group_, {group_[table_.opening_panel()]}); }

void DetailSelector::press(int index) {
    const SelectorHandler& handler = table_.handlers[index];
    // Copies only the first handler.walk pointers, so later panels keep their state: a walk of 9
    // among 10 leaves index 9 alone.
    PanelGroup walk(group_.begin(), group_.begin() + handler.walk);
    if (handler.shows)
        ShowOnly(walk, {walk[*handler.shows]});
    else
        HideAllPanels(walk);
}

void DetailSelector::back() { HideSelf(*this); }

void DetailSelector::describe(ScriptRegistry& registry) {
    for (const SelectorTable& table : selector_tables()) {
        // Capturing by reference works because selector_tables() returns a static list.
        auto builder = registry.add<DetailSelector>(table.class_name, [&table] { return std::make_shared<DetailSelector>(table); });
        for (size_t i = 0; i < table.panels.size(); ++i)
            builder.field<Ref<SceneObject>>(table.panels[i], [i](DetailSelector& s) -> Ref<SceneObject>& { return s.panels[i]; });
        for (size_t k = 0; k < table.handlers.size(); ++k)
            builder.handler(table.handlers[k].name, [k](DetailSelector& s) { s.press(static_cast<int>(k)); });
        builder.handler(table.back, &DetailSelector::back);
    }
}

}  // namespace soma
