/*
 * Checks that pressing a label button turns its own panel on and the menu's other panels off, for
 * each menu in the label tables. The expected panels and handlers come from the same tables the
 * scripts are registered under, so a test builds a scene from a table, presses a handler by name
 * and reads the panels back. Besides which panels end up on, the tests hold the scripts to how
 * they get there: one write per panel, in row order. Separate cases cover irregular names, two
 * menus in one scene and an unassigned panel.
 */
#include "labels/label_menu.hpp"

#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "helpers/panel_scene.hpp"
#include "labels/label_menu_table.hpp"
#include "platform/script_registry.hpp"

namespace soma {

// Names the class in test output instead of the table's address.
inline void PrintTo(const LabelMenuTable* table, std::ostream* out) { *out << table->class_name; }

namespace {

using testing::kCarrier;
using testing::panel_scene;
using testing::PanelSceneSetup;
using testing::panels_on;
using testing::plus;
using testing::TestEngine;
using testing::write_counts;
using testing::written_in_order;
using Names = std::vector<std::string>;

// Dereferences the lookup unchecked, so the name must be one that has a table.
const LabelMenuTable& table_of(const std::string& name) { return *find_label_menu_table(name); }

// Class name and fields are overwritten from the table; a caller's setup counts only for the saved
// flags, the empty fields and the carrier's active flag. By default every panel starts on.
void load(TestEngine& t, const LabelMenuTable& table, PanelSceneSetup setup = {}) {
    setup.class_name = table.class_name;
    setup.fields = table.panel_names();
    t.load(0, panel_scene(setup));
}

void press(TestEngine& t, const LabelMenuTable& table, const std::string& handler) { t.call(kCarrier, table.class_name, handler); }

TEST(LabelMenuTables, ListTheTenMenusWithTheirPanelCounts) {
    const std::pair<const char*, size_t> menus[] = {
        {"BodyButtonsMenu", 18},    {"CirculatoryButtonsMenu", 22}, {"DigestiveButtonsMenu", 7},   {"HEARTButtonsMenu", 9},
        {"LUNGSButtonsMenu", 9},    {"MuscularButtonsMenu", 15},    {"NervesButtonsMenu", 8},      {"ReproductiveSystemMenu", 6},
        {"SkeletonButtonsMenu", 21}, {"UrinarySystemButtonsMenu", 7}};
    // Equal size plus a successful lookup of each distinct name below means that a menu added to
    // the tables also has to be added to this list. The row counts add up to 122.
    ASSERT_EQ(label_menu_tables().size(), std::size(menus));
    for (const auto& [name, rows] : menus) {
        ASSERT_NE(find_label_menu_table(name), nullptr) << name;
        EXPECT_EQ(table_of(name).rows.size(), rows) << name;
    }
}

TEST(LabelMenuTables, RegisteredClassesDeclarePanelsThenHandlersInRowOrder) {
    ScriptRegistry registry;
    register_all_scripts(registry);
    for (const LabelMenuTable& table : label_menu_tables()) {
        SCOPED_TRACE(table.class_name);
        const ClassInfo* info = registry.find(table.class_name);
        ASSERT_NE(info, nullptr);
        Names fields, handlers;
        for (const auto& field : info->fields) fields.push_back(field.name);
        for (const auto& handler : info->handlers) handlers.push_back(handler.name);
        // Comparing vectors checks order as well as content, so a field registered out of row
        // order fails here.
        EXPECT_EQ(fields, table.panel_names());
        EXPECT_EQ(handlers, table.handler_names());
    }
}

class EveryMenu : public ::testing::TestWithParam<const LabelMenuTable*> {};

TEST_P(EveryMenu, HasNoStartWork) {
    const LabelMenuTable& table = *GetParam();
    TestEngine t;
    // Panels 0, 3, 6 and so on start on. Several are on at once, a state a start hook might be
    // tempted to tidy, yet no panel may be written before a press.
    load(t, table, {.saved = [](size_t i) { return i % 3 == 0; }});
    t.frames(2);
    EXPECT_EQ(write_counts(t, table.panel_names()), std::vector<int>(table.rows.size(), 0));
}

TEST_P(EveryMenu, EachHandlerLeavesOnlyItsRowOnEvenFromSeveralLabelsOn) {
    const LabelMenuTable& table = *GetParam();
    const Names panels = table.panel_names();
    for (const auto& row : table.rows) {
        SCOPED_TRACE(row.handler);
        TestEngine t;
        load(t, table, {.saved = [](size_t i) { return i % 2 == 0; }});
        // The first press starts from every second panel on, the next from the state the first one
        // left. The second round shows that a panel already in the right state is still written.
        for (int time = 0; time < 2; ++time) {
            auto before = write_counts(t, panels);
            press(t, table, row.handler);
            EXPECT_EQ(panels_on(t, panels), Names{row.panel});
            // Write counts are compared with those taken just before the press, so the scene's own
            // set-up does not matter: counts of 1, 1, 1 must become 2, 2, 2.
            EXPECT_EQ(write_counts(t, panels), plus(before, 1));
            EXPECT_TRUE(written_in_order(t, panels));
        }
        EXPECT_EQ(t.log().error_count(), 0);
    }
}

TEST_P(EveryMenu, FirstThenLastRowAndTheReverse) {
    const LabelMenuTable& table = *GetParam();
    const LabelRow& first = table.rows.front();
    const LabelRow& last = table.rows.back();
    // The panel of the last press must win in both directions, so a walk that misses either end of
    // the table is caught.
    const std::pair<Names, std::string> orders[] = {{{first.handler, last.handler}, last.panel},
                                                    {{last.handler, first.handler}, first.panel}};
    for (const auto& [presses, on] : orders) {
        TestEngine t;
        load(t, table);
        for (const auto& handler : presses) press(t, table, handler);
        EXPECT_EQ(panels_on(t, table.panel_names()), Names{on});
    }
}

// The parameters are the addresses of the tables, so the tables must outlive the test run. Class
// names become the test name suffixes, which GoogleTest requires to be unique.
INSTANTIATE_TEST_SUITE_P(Labels, EveryMenu, ::testing::ValuesIn([] {
                             std::vector<const LabelMenuTable*> all;
                             for (const auto& table : label_menu_tables()) all.push_back(&table);
                             return all;
                         }()),
                         [](const auto& info) { return info.param->class_name; });

// Here the expected panel is spelled out by hand instead of being read from the table, so a row
// that pairs a handler with the wrong panel fails.
TEST(LabelMenu, HandlersOfIrregularFormShowTheirOwnRow) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"CirculatoryButtonsMenu", "IliacArtryEXTButn", "IliacArtryEXT"},
        {"DigestiveButtonsMenu", "S_int_Butn", "S_IntestinTEXT"},
        {"DigestiveButtonsMenu", "OesophgusButn", "OesoTEXT"},
        {"HEARTButtonsMenu", "SperiorVanaCaveButn", "S_vanCavaTEXT"},
        {"UrinarySystemButtonsMenu", "KidenyButn", "KidneyTEXT"},
        {"SkeletonButtonsMenu", "CraniumButn", "CranuimTEXT"},
        {"SkeletonButtonsMenu", "ThoraxButn", "ThoraxText"},
        {"CirculatoryButtonsMenu", "ExternlJagularVeinButn", "ExternlJagularVeinText"},
    };
    for (const auto& [class_name, handler, shown] : cases) {
        const LabelMenuTable& table = table_of(class_name);
        TestEngine t;
        load(t, table);
        press(t, table, handler);
        EXPECT_EQ(panels_on(t, table.panel_names()), Names{shown}) << class_name << "." << handler;
    }
}

TEST(LabelMenu, TheTwoRenalVeinMenusActOnlyOnTheirOwnPanels) {
    const LabelMenuTable& circulatory = table_of("CirculatoryButtonsMenu");
    const LabelMenuTable& urinary = table_of("UrinarySystemButtonsMenu");
    // Both menus in one scene, each on its own object, every label saved on.
    auto menu_object = [](const LabelMenuTable& table, const std::string& name) {
        nlohmann::json fields = nlohmann::json::object(), children = nlohmann::json::array();
        for (const auto& row : table.rows) {
            children.push_back({{"name", row.panel}});
            // The path starts with the carrier's name, which keeps the two panels called
            // RenalVeinTEXT apart.
            fields[row.panel] = name + "/" + row.panel;
        }
        return nlohmann::json{{"name", name}, {"scripts", {{{"class", table.class_name}, {"fields", fields}}}}, {"children", children}};
    };
    TestEngine t;
    t.load(0, nlohmann::json{{"objects", {menu_object(circulatory, "Circulation"), menu_object(urinary, "Urinary")}}}.dump());
    // Takes the carrier as an argument because panels_on looks only under kCarrier.
    auto on = [&](const std::string& carrier, const LabelMenuTable& table) {
        Names names;
        for (const auto& row : table.rows)
            if (t.object(carrier + "/" + row.panel)->active_self()) names.push_back(row.panel);
        return names;
    };

    t.call("Circulation", "CirculatoryButtonsMenu", "RenalVeinButn");
    EXPECT_EQ(on("Circulation", circulatory), Names{"RenalVeinTEXT"});
    // The urinary panels must all still be on, including the one with the same name as the panel
    // just shown.
    EXPECT_EQ(on("Urinary", urinary), urinary.panel_names());

    t.call("Urinary", "UrinarySystemButtonsMenu", "RenalVeinButn");
    EXPECT_EQ(on("Urinary", urinary), Names{"RenalVeinTEXT"});
    EXPECT_EQ(on("Circulation", circulatory), Names{"RenalVeinTEXT"});

    t.call("Urinary", "UrinarySystemButtonsMenu", "KidenyButn");
    EXPECT_EQ(on("Urinary", urinary), Names{"KidneyTEXT"});
    EXPECT_EQ(on("Circulation", circulatory), Names{"RenalVeinTEXT"});
}

TEST(LabelMenu, AnEmptyPanelStopsTheWalkWhereItStands) {
    const LabelMenuTable& table = table_of("HEARTButtonsMenu");
    const Names panels = table.panel_names();
    // The empty field is row 4 of nine, which leaves rows 0 to 3 before it and rows 5 to 8 after
    // it.
    const Names before(panels.begin(), panels.begin() + 4), after(panels.begin() + 5, panels.end());
    TestEngine t;
    load(t, table, {.empty = {"I_vanaCavaTEXT"}});  // every label saved on
    press(t, table, "AortaButn");
    ASSERT_EQ(t.log().error_count(), 1);
    EXPECT_NE(t.log().lines().back().text.find("HEARTButtonsMenu.AortaButn"), std::string::npos);
    EXPECT_NE(t.log().lines().back().text.find("I_vanaCavaTEXT"), std::string::npos);
    EXPECT_EQ(panels_on(t, before), Names{"AortaTEXT"});
    EXPECT_EQ(write_counts(t, before), std::vector<int>(before.size(), 1));
    // Rows after the gap were never reached: no writes, and still on as saved.
    EXPECT_EQ(write_counts(t, after), std::vector<int>(after.size(), 0));
    EXPECT_EQ(panels_on(t, after), after);
}

}  // namespace
}  // namespace soma
