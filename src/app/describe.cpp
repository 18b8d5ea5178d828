/*
 * Turns the script registry and the static tables into one JSON object. Each helper walks its
 * source in order and returns an array, and describe_app puts the four arrays under their keys.
 * Nothing is stored between calls, so the result reflects what is registered at that moment; call
 * it after registration.
 */
#include "app/describe.hpp"

#include "labels/label_menu_table.hpp"
#include "organs/selector_table.hpp"
#include "shell/language_choice.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {

nlohmann::json describe_classes(const ScriptRegistry& registry) {
    nlohmann::json classes = nlohmann::json::array();
    for (const ClassInfo* info : registry.classes()) {
        nlohmann::json fields = nlohmann::json::array(), handlers = nlohmann::json::array();
        // The JSON library turns a braced list of name and value pairs into an object, here one
        // per field. Handlers below are written as bare names instead.
        for (const auto& field : info->fields) fields.push_back({{"name", field.name}, {"kind", std::string(to_string(field.kind))}});
        for (const auto& handler : info->handlers) handlers.push_back(handler.name);
        classes.push_back({{"name", info->name}, {"fields", fields}, {"handlers", handlers}});
    }
    return classes;
}

nlohmann::json describe_selectors() {
    nlohmann::json selectors = nlohmann::json::array();
    for (const SelectorTable& table : selector_tables()) {
        nlohmann::json handlers = nlohmann::json::array();
        // A handler that shows no panel still gets a "shows" key, with null as its value.
        for (const auto& handler : table.handlers)
            handlers.push_back({{"name", handler.name}, {"shows", handler.shows ? nlohmann::json(*handler.shows) : nlohmann::json()}});
        // The opening panel is written out as the table computes it, so a reader need not work it
        // out from the layout flag.
        selectors.push_back({{"class", table.class_name},
                             {"opening_first", table.layout == SelectorLayout::OpeningFirst},
                             {"opening_panel", table.opening_panel()},
                             {"panels", table.panels},
                             {"handlers", handlers},
                             {"back", table.back}});
    }
    return selectors;
}

nlohmann::json describe_label_menus() {
    nlohmann::json menus = nlohmann::json::array();
    for (const LabelMenuTable& table : label_menu_tables()) {
        nlohmann::json rows = nlohmann::json::array();
        // Panel and handler stay together in one row object, which preserves the pairing.
        for (const auto& row : table.rows) rows.push_back({{"panel", row.panel}, {"handler", row.handler}});
        menus.push_back({{"class", table.class_name}, {"rows", rows}});
    }
    return menus;
}

nlohmann::json describe_languages() {
    nlohmann::json languages = nlohmann::json::array();
    for (const LanguageOption& option : kLanguageOptions) languages.push_back({{"code", option.code}, {"handler", option.handler}});
    return languages;
}

}  // namespace

nlohmann::json describe_app(const ScriptRegistry& registry) {
    // These keys are what readers of the description look up, so renaming one changes the format.
    return {{"classes", describe_classes(registry)}, {"selectors", describe_selectors()}, {"label_menus", describe_label_menus()},
            {"languages", describe_languages()}};
}

}  // namespace soma
