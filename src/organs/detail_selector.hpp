// DetailSelector: the one script behind every organ detail selector. Its table gives the
// panels and handlers; it shows one description panel at a time and keeps no state.
#pragma once

#include <vector>

#include "organs/selector_table.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"
#include "screens/panel_actions.hpp"

namespace soma {

class ScriptRegistry;

class DetailSelector : public SceneScript {
public:
    // A selector of the class `table` describes, with one empty panel field per table panel.
    explicit DetailSelector(const SelectorTable& table);
    DetailSelector(const DetailSelector&) = delete;
    DetailSelector& operator=(const DetailSelector&) = delete;

    // The panel fields, in declaration order (field i is table().panels[i]).
    std::vector<Ref<SceneObject>> panels;

    // Shows the opening panel alone.
    void OnSceneStart() override;
    // Numbered handler `index` (0-based): shows its panel alone, or turns its walk off.
    void press(int index);
    // GetBack and Hide_Detail_Button: hides the selector's own object; panels keep their flags.
    // Hide_Detail_Button does what GetBack does, so the opening-last screens have a way out too
    // and a button bound to it is never dead.
    void back();

    const SelectorTable& table() const { return table_; }

    // Registers every class of selector_tables() with its fields and handlers in order.
    static void describe(ScriptRegistry& registry);

private:
    const SelectorTable& table_;
    PanelGroup group_;  // points into `panels`, which never changes size
};

}  // namespace soma
