/*
 * Checks the selector tables against two hand-written lists, then against what script registration
 * publishes. The first list fixes the shape of each table: layout, counts, end names and handlers
 * without a panel. The second fixes the oddly spelled names, both where they stand and where they
 * must be absent. The last test takes the tables as the reference and requires the registered
 * classes to give the same names in the same order, so a change to a table has to agree with both
 * the lists and the registration.
 */
#include "organs/selector_table.hpp"

#include <gtest/gtest.h>

#include <set>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"

namespace soma {
namespace {

constexpr auto kFirst = SelectorLayout::OpeningFirst;
constexpr auto kLast = SelectorLayout::OpeningLast;

// Every member as the class list gives it: layout, first and last field, counts, first and
// last handler, and the handlers that show no panel.
struct Member {
    const char* class_name;
    SelectorLayout layout;
    int panels;
    const char* last_panel;
    int handlers;
    const char* last_handler;
    // Compared as a set, so only membership counts, not the order of the handlers.
    std::set<std::string> show_none;
};

// In the OpeningFirst rows the handlers that show a panel number one less than the panels, because
// the opening panel has no handler of its own. UrethraButtonManager has 6 panels and 10 handlers:
// five show a panel and the other five stand in show_none. Keep this balance when editing such a
// row; the OpeningLast rows do not all follow it.
const Member kMembers[] = {
    {"BuccalCavityManager", kLast, 12, "TwelveTEXT", 11, "Eleven_Butn", {}},
    {"LargeIntestineManager", kFirst, 16, "SixteenTEXT", 15, "Fifteen_Butn", {}},
    {"LiverManager", kFirst, 11, "ElevenTEXT", 11, "Eleven_Butn", {"Eleven_Butn"}},
    {"SpleenManager", kFirst, 8, "EightTEXT", 7, "Seven_Butn", {}},
    {"StomachManager", kFirst, 18, "EighteenTEXT", 17, "Seventeen_Butn", {}},
    {"LeftLungButtonManager", kFirst, 19, "NineteenTEXT", 18, "Eighteen_Butn", {}},
    {"TracheaButtonManager", kFirst, 7, "SevenTEXT", 7, "Seven_Butn", {"Seven_Butn"}},
    {"BrainButtonManager", kFirst, 20, "TwentyTEXT", 19, "Nineteen_Butn", {}},
    {"NervesButtonManager", kFirst, 9, "NineTEXT", 8, "Eight_Butn", {}},
    {"SpinalCardManager", kLast, 13, "ThirteenTEXT", 12, "Twelve_Butn", {}},
    {"ArteriesButtonManager", kFirst, 33, "ThirtyThreeTEXT", 32, "ThirtyTwo_Butn", {}},
    {"HeartButtonManager", kFirst, 20, "TwentyTEXT", 19, "Nineteen_Butn", {}},
    {"RenalArteryButtonManager", kFirst, 14, "FourteenTEXT", 13, "THirteen_Butn", {}},
    {"RenalVeinButtonManager", kFirst, 17, "SevenTeenTEXT", 16, "SixTeen_Butn", {}},
    {"VeinsButtonManager", kFirst, 35, "ThirtyFiveTEXT", 34, "ThirtyFour_Butn", {}},
    {"BladderButtonManager", kFirst, 10, "TenTEXT", 9, "Nine_Butn", {}},
    {"KidneyButtonManager", kFirst, 12, "TwelveTEXT", 11, "Eleven_Butn", {}},
    {"UrethraButtonManager", kFirst, 6, "SixTEXT", 10, "Ten_Butn", {"Six_Butn", "Seven_Butn", "Eight_Butn", "Nine_Butn", "Ten_Butn"}},
    {"UrinaryBladderManager", kFirst, 7, "SevenTEXT", 7, "Seven_Butn", {"Seven_Butn"}},
    {"UterusButtonManager", kFirst, 8, "EightTEXT", 7, "Seven_Butn", {}},
    {"BodyFrontButtonManager", kFirst, 30, "ThirtyTEXT", 29, "TwentyNine_Butn", {}},
    {"CardiacMusclesButtonManager", kFirst, 5, "FiveText", 4, "Four_Butn", {}},
    {"LegButtonManager", kLast, 11, "ElevenTEXT", 11, "Eleven_Butn", {}},
    {"PelvisButtonManager", kLast, 10, "TenTEXT", 11, "Eleven_Butn", {"Eleven_Butn"}},
    {"SkeletalMusclesButtonManager", kLast, 13, "ThirteenTEXT", 12, "Twelve_Butn", {}},
    {"SkullButtonManager", kFirst, 22, "TwentyTwoTEXT", 21, "TwentyOne_Butn", {}},
    {"SmoothMusclesButtonManager", kFirst, 6, "SixText", 5, "Five_Butn", {}},
};

TEST(SelectorTables, ListEveryMemberOnceWithItsShape) {
    // The names in kMembers are distinct, so equal sizes together with a successful lookup of each
    // name leave no room for an extra or repeated table.
    ASSERT_EQ(selector_tables().size(), std::size(kMembers));
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.class_name);
        const SelectorTable* table = find_selector_table(m.class_name);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->layout, m.layout);
        // Fatal on a mismatch, because front() and back() below need a non-empty list; each row
        // expects at least five panels.
        ASSERT_EQ(table->panels.size(), static_cast<size_t>(m.panels));
        EXPECT_EQ(table->panels.front(), "OneTEXT");
        EXPECT_EQ(table->panels.back(), m.last_panel);
        // The smallest expected count is 4, so handlers[1] below exists once this has passed.
        ASSERT_EQ(table->handlers.size(), static_cast<size_t>(m.handlers));
        EXPECT_EQ(table->handlers.front().name, "One_Butn");
        // The second handler ends in _Button where its neighbours end in _Butn; the spelling is
        // part of the expected name.
        EXPECT_EQ(table->handlers[1].name, "Two_Button");
        EXPECT_EQ(table->handlers.back().name, m.last_handler);
        EXPECT_EQ(table->back, m.layout == kFirst ? "GetBack" : "Hide_Detail_Button");
        // opening_panel() is a zero-based index: 0 for LiverManager, and 12 - 1 = 11 for
        // BuccalCavityManager, whose opening panel comes last.
        EXPECT_EQ(table->opening_panel(), m.layout == kFirst ? 0 : m.panels - 1);
        std::set<std::string> none;
        for (const auto& handler : table->handlers)
            if (!handler.shows) none.insert(handler.name);
        EXPECT_EQ(none, m.show_none);
    }
}

// Every name that departs from the number-word rule, at its position (1-based).
struct Irregular {
    const char* name;
    // Chooses the list to search: true for the panels, false for the handler names.
    bool panel;
    int position;
    // Must be complete, since a class that has the name without being listed here fails the test.
    std::vector<std::string> classes;
};

const Irregular kIrregular[] = {
    {"TwentyNiNETEXT", true, 29, {"ArteriesButtonManager", "BodyFrontButtonManager", "VeinsButtonManager"}},
    {"SevenTeenTEXT", true, 17, {"RenalVeinButtonManager"}},
    {"FiveText", true, 5, {"CardiacMusclesButtonManager", "SmoothMusclesButtonManager"}},
    {"SixText", true, 6, {"SmoothMusclesButtonManager"}},
    {"THirteen_Butn", false, 13, {"RenalArteryButtonManager"}},
    {"SixTeen_Butn", false, 16, {"RenalVeinButtonManager"}},
    {"Eighteennteen_Butn", false, 18, {"ArteriesButtonManager", "BodyFrontButtonManager", "SkullButtonManager", "VeinsButtonManager"}},
    {"Nineteennteen_Butn", false, 19, {"ArteriesButtonManager", "BodyFrontButtonManager", "SkullButtonManager", "VeinsButtonManager"}},
};

TEST(SelectorTables, IrregularNamesStandAtTheirPositionsInTheirClassesOnly) {
    for (const Irregular& odd : kIrregular) {
        SCOPED_TRACE(odd.name);
        for (const SelectorTable& table : selector_tables()) {
            // Both branches give a vector of names, so one search serves panels and handlers
            // alike.
            std::vector<std::string> names = odd.panel ? table.panels : table.handler_names();
            auto at = std::find(names.begin(), names.end(), odd.name);
            bool listed = std::find(odd.classes.begin(), odd.classes.end(), table.class_name) != odd.classes.end();
            if (listed) {
                // Must stop here when the name is missing, since the distance to end() would then
                // be reported as a misleading position.
                ASSERT_NE(at, names.end()) << table.class_name;
                // The distance from begin() is zero-based, so one is added: THirteen_Butn at index
                // 12 matches position 13.
                EXPECT_EQ(at - names.begin() + 1, odd.position) << table.class_name;
            } else {
                EXPECT_EQ(at, names.end()) << table.class_name;
            }
        }
    }
}

// The counterpart to the irregular list: these classes reach the same positions but use the
// regular spelling there.
TEST(SelectorTables, HandlersEighteenAndNineteenKeepRegularNamesElsewhere) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"HeartButtonManager", {"Eighteen_Butn", "Nineteen_Butn"}},
        {"BrainButtonManager", {"Eighteen_Butn", "Nineteen_Butn"}},
        {"LeftLungButtonManager", {"Eighteen_Butn"}},
    };
    // Index 17 is the eighteenth handler and 18 the nineteenth. LeftLungButtonManager has 18
    // handlers, so its case holds one name; a second would index past the end.
    for (const auto& [class_name, names] : cases)
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(find_selector_table(class_name)->handlers[17 + i].name, names[i]) << class_name;
}

TEST(SelectorTables, RegisteredClassesDeclareFieldsThenHandlersAsTheTableGives) {
    ScriptRegistry registry;
    // Must run before the lookups below, which search this local registry.
    register_all_scripts(registry);
    for (const SelectorTable& table : selector_tables()) {
        SCOPED_TRACE(table.class_name);
        const ClassInfo* info = registry.find(table.class_name);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> fields, handlers;
        for (const auto& field : info->fields) {
            fields.push_back(field.name);
            EXPECT_EQ(field.kind, FieldKind::Object) << field.name;
        }
        for (const auto& handler : info->handlers) handlers.push_back(handler.name);
        // Vector equality covers count, order and spelling at once, so a field registered in
        // addition to the panels, or in another order, fails here.
        EXPECT_EQ(fields, table.panels);
        EXPECT_EQ(handlers, table.handler_names());
    }
}

}  // namespace
}  // namespace soma
