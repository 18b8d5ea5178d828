/*
 * Drives the selector scripts through a test engine and checks which panel is on, how often each
 * panel was written and in what order. Each script is described by a SelectorTable of panels and
 * handlers. The EverySelector tests hold all tables to shared rules, and the later tests spell out
 * handlers and panels by hand for chosen classes. A test loads a scene, which runs the start walk
 * if the carrier is active, and then presses handlers by name. The write counts show what the
 * final state can't, such as a panel set twice or a walk that stopped early.
 */
#include "organs/detail_selector.hpp"

#include <gtest/gtest.h>

#include "helpers/panel_scene.hpp"
#include "organs/selector_table.hpp"

namespace soma {

// Names the class in test output instead of the table's address.
inline void PrintTo(const SelectorTable* table, std::ostream* out) { *out << table->class_name; }

namespace {

using testing::kCarrier;
using testing::panel;
using testing::panel_scene;
using testing::PanelSceneSetup;
using testing::panels_on;
using testing::plus;
using testing::TestEngine;
using testing::write_counts;
using testing::written_in_order;
using Names = std::vector<std::string>;

// A table of that name must exist, as the result of the lookup is dereferenced at once.
const SelectorTable& table_of(const std::string& name) { return *find_selector_table(name); }

// The caller's setup says what is special about the scene, such as saved states or empty fields.
// The class name and the fields are overwritten from the table, so setting them in the caller has
// no effect.
void load(TestEngine& t, const SelectorTable& table, PanelSceneSetup setup = {}) {
    setup.class_name = table.class_name;
    setup.fields = table.panels;
    t.load(0, panel_scene(setup));
}

void press(TestEngine& t, const SelectorTable& table, const std::string& handler) { t.call(kCarrier, table.class_name, handler); }

// The panel the layout gives numbered handler k (1-based): its name, or none.
Names layout_shows(const SelectorTable& table, int k) {
    int n = static_cast<int>(table.panels.size());
    // With five panels, OpeningFirst sends handlers 1 to 4 to panels 2 to 5 and handler 5 to none.
    // The other layout sends 1 to 5 to the panel of the same number and 6 to none. Numbers start
    // at 1, which leaves 0 free to mean no panel.
    int shown = table.layout == SelectorLayout::OpeningFirst ? (k < n ? k + 1 : 0) : (k <= n ? k : 0);
    return shown ? Names{table.panels[shown - 1]} : Names{};
}

// PelvisButtonManager's Eleven_Butn is the one handler whose walk is not the whole group.
bool walks_whole_group(const SelectorTable& table, int k) { return !(table.class_name == "PelvisButtonManager" && k == 11); }

// The parameters are pointers to the tables themselves, so the tables have to live as long as the
// tests.
class EverySelector : public ::testing::TestWithParam<const SelectorTable*> {};

TEST_P(EverySelector, StartShowsTheOpeningPanelWhateverTheSceneSaved) {
    const SelectorTable& table = *GetParam();
    // Each function gets a panel's index from 0 and says whether the scene saved it as on. The
    // last one turns on even indexes but leaves the opening panel off, so a start that merely kept
    // the saved states would fail.
    const std::pair<const char*, std::function<bool(size_t)>> saved[] = {
        {"all on", [](size_t) { return true; }},
        {"all off", [](size_t) { return false; }},
        {"every other, opening off", [&](size_t i) { return i != static_cast<size_t>(table.opening_panel()) && i % 2 == 0; }},
    };
    for (const auto& [label, flags] : saved) {
        SCOPED_TRACE(label);
        TestEngine t;
        load(t, table, {.saved = flags});
        EXPECT_EQ(panels_on(t, table.panels), Names{table.panels[table.opening_panel()]});
        // Each panel is written exactly once, including those already in the right state.
        EXPECT_EQ(write_counts(t, table.panels), std::vector<int>(table.panels.size(), 1));
        EXPECT_TRUE(written_in_order(t, table.panels));
        EXPECT_EQ(t.log().error_count(), 0);
    }
}

TEST_P(EverySelector, EachHandlerShowsItsPanelAloneAndASecondPressChangesNothing) {
    const SelectorTable& table = *GetParam();
    TestEngine t;
    load(t, table);
    for (int k = 1; k <= static_cast<int>(table.handlers.size()); ++k) {
        // Left out because the checks below expect a write to each panel; the Pelvis tests further
        // down cover this handler.
        if (!walks_whole_group(table, k)) continue;
        const std::string& name = table.handlers[k - 1].name;
        SCOPED_TRACE(name);
        // The second round presses the same handler again. The panel shown stays the same, but the
        // walk still runs, so each write count goes up by one both times.
        for (int time = 0; time < 2; ++time) {
            auto before = write_counts(t, table.panels);
            press(t, table, name);
            EXPECT_EQ(panels_on(t, table.panels), layout_shows(table, k));
            EXPECT_EQ(write_counts(t, table.panels), plus(before, 1));
            EXPECT_TRUE(written_in_order(t, table.panels));
            // A numbered handler must leave the carrier visible; hiding it is the job of the back
            // handler.
            EXPECT_TRUE(t.object(kCarrier)->active_self());
        }
    }
    EXPECT_EQ(t.log().error_count(), 0);
}

TEST_P(EverySelector, BackHidesTheSelectorAndShowingItAgainShowsThePanelItHad) {
    const SelectorTable& table = *GetParam();
    TestEngine t;
    load(t, table);
    // Moves away from the start state first, so that a start walk run again by mistake could show
    // up. Each table needs a handler of this name.
    press(t, table, "Three_Butn");
    auto shown = panels_on(t, table.panels);
    auto writes = write_counts(t, table.panels);

    press(t, table, table.back);
    EXPECT_FALSE(t.object(kCarrier)->active_self());
    EXPECT_EQ(panels_on(t, table.panels), shown);
    // Back hides the carrier without writing to any panel, which is why the choice is still there
    // afterwards.
    EXPECT_EQ(write_counts(t, table.panels), writes);

    t.object(kCarrier)->set_active(true);  // as another script would
    // Gives a second start the chance to run; the unchanged counts below show that it doesn't.
    t.frames(2);
    EXPECT_EQ(panels_on(t, table.panels), shown);
    EXPECT_EQ(write_counts(t, table.panels), writes);
    EXPECT_EQ(t.log().error_count(), 0);
}

// The tables are taken from selector_tables(), so a new one is tested without a change here. The
// class name becomes the test's suffix and must therefore be unique.
INSTANTIATE_TEST_SUITE_P(Organs, EverySelector, ::testing::ValuesIn([] {
                             std::vector<const SelectorTable*> all;
                             for (const auto& table : selector_tables()) all.push_back(&table);
                             return all;
                         }()),
                         [](const auto& info) { return info.param->class_name; });

TEST(DetailSelector, StartsTheFirstTimeItsObjectIsShown) {
    // The two classes differ in layout: One_Butn shows TwoTEXT in the first and OneTEXT in the
    // second.
    for (const char* class_name : {"LiverManager", "SpinalCardManager"}) {
        SCOPED_TRACE(class_name);
        const SelectorTable& table = table_of(class_name);
        TestEngine t;
        load(t, table, {.carrier_active = false});
        // While the carrier is hidden no start walk has run, so the panels are still unwritten.
        EXPECT_EQ(write_counts(t, table.panels), std::vector<int>(table.panels.size(), 0));
        t.object(kCarrier)->set_active(true);
        t.frames();
        EXPECT_EQ(panels_on(t, table.panels), Names{table.panels[table.opening_panel()]});
    }
}

// Presses from the start state, and the panels on afterwards.
struct Sequence {
    std::string class_name;
    Names presses;
    // The panels expected on after the last press; an empty list means that all are off.
    Names on;
};

// Loads a fresh scene for each sequence, so no sequence depends on the one before. The trace names
// the class and the presses, as many sequences go through the same lines.
void run(const Sequence& s) {
    SCOPED_TRACE(s.class_name + " after " + ::testing::PrintToString(s.presses));
    const SelectorTable& table = table_of(s.class_name);
    TestEngine t;
    load(t, table);
    for (const auto& name : s.presses) press(t, table, name);
    EXPECT_EQ(panels_on(t, table.panels), s.on);
    EXPECT_TRUE(t.object(kCarrier)->active_self());
    EXPECT_EQ(t.log().error_count(), 0);
}

TEST(DetailSelector, MembersToldInFull) {
    // Written out by hand and not worked out with layout_shows, so a mistake in that helper cannot
    // hide here. An empty string stands for no panel.
    const std::pair<const char*, std::vector<std::pair<std::string, std::string>>> members[] = {
        {"LiverManager",
         {{"One_Butn", "TwoTEXT"}, {"Two_Button", "ThreeTEXT"}, {"Three_Butn", "FourTEXT"}, {"Four_Butn", "FiveTEXT"},
          {"Five_Butn", "SixTEXT"}, {"Six_Butn", "SevenTEXT"}, {"Seven_Butn", "EightTEXT"}, {"Eight_Butn", "NineTEXT"},
          {"Nine_Butn", "TenTEXT"}, {"Ten_Butn", "ElevenTEXT"}, {"Eleven_Butn", ""}}},
        {"SpinalCardManager",
         {{"One_Butn", "OneTEXT"}, {"Two_Button", "TwoTEXT"}, {"Three_Butn", "ThreeTEXT"}, {"Four_Butn", "FourTEXT"},
          {"Five_Butn", "FiveTEXT"}, {"Six_Butn", "SixTEXT"}, {"Seven_Butn", "SevenTEXT"}, {"Eight_Butn", "EightTEXT"},
          {"Nine_Butn", "NineTEXT"}, {"Ten_Butn", "TenTEXT"}, {"Eleven_Butn", "ElevenTEXT"}, {"Twelve_Butn", "TwelveTEXT"}}},
        {"PelvisButtonManager",
         {{"One_Butn", "OneTEXT"}, {"Two_Button", "TwoTEXT"}, {"Three_Butn", "ThreeTEXT"}, {"Four_Butn", "FourTEXT"},
          {"Five_Butn", "FiveTEXT"}, {"Six_Butn", "SixTEXT"}, {"Seven_Butn", "SevenTEXT"}, {"Eight_Butn", "EightTEXT"},
          {"Nine_Butn", "NineTEXT"}, {"Ten_Butn", "TenTEXT"}, {"Eleven_Butn", "TenTEXT"}}},
    };
    for (const auto& [class_name, rows] : members) {
        Names presses;
        for (const auto& [handler, shown] : rows) {
            // The list grows with each row, so row 3 of LiverManager presses One, Two and Three
            // and expects FourTEXT alone. Earlier presses must leave no trace. The last Pelvis row
            // relies on this order: Eleven_Butn shows TenTEXT there because Ten_Butn was pressed
            // just before.
            presses.push_back(handler);
            run({class_name, presses, shown.empty() ? Names{} : Names{shown}});
        }
    }
}

TEST(DetailSelector, IrregularNamesShowThePanelOfTheirPosition) {
    // The odd spellings and capitals are the names the tables use, so tidying them here would
    // break the match. The position decides the panel: THirteen_Butn is the 13th handler and shows
    // the 14th panel.
    const Sequence cases[] = {
        {"ArteriesButtonManager", {"Eighteennteen_Butn"}, {"NineteenTEXT"}},
        {"ArteriesButtonManager", {"Nineteennteen_Butn"}, {"TwentyTEXT"}},
        {"BodyFrontButtonManager", {"Eighteennteen_Butn"}, {"NineteenTEXT"}},
        {"BodyFrontButtonManager", {"Nineteennteen_Butn"}, {"TwentyTEXT"}},
        {"SkullButtonManager", {"Eighteennteen_Butn"}, {"NineteenTEXT"}},
        {"SkullButtonManager", {"Nineteennteen_Butn"}, {"TwentyTEXT"}},
        {"VeinsButtonManager", {"Eighteennteen_Butn"}, {"NineteenTEXT"}},
        {"VeinsButtonManager", {"Nineteennteen_Butn"}, {"TwentyTEXT"}},
        {"ArteriesButtonManager", {"TwentyEight_Butn"}, {"TwentyNiNETEXT"}},
        {"BodyFrontButtonManager", {"TwentyEight_Butn"}, {"TwentyNiNETEXT"}},
        {"VeinsButtonManager", {"TwentyEight_Butn"}, {"TwentyNiNETEXT"}},
        {"ArteriesButtonManager", {"TwentyEight_Butn", "TwentyNine_Butn"}, {"ThirtyTEXT"}},
        {"BodyFrontButtonManager", {"TwentyEight_Butn", "TwentyNine_Butn"}, {"ThirtyTEXT"}},
        {"VeinsButtonManager", {"TwentyEight_Butn", "TwentyNine_Butn"}, {"ThirtyTEXT"}},
        {"RenalArteryButtonManager", {"THirteen_Butn"}, {"FourteenTEXT"}},
        {"RenalVeinButtonManager", {"SixTeen_Butn"}, {"SevenTeenTEXT"}},
        {"CardiacMusclesButtonManager", {"Four_Butn"}, {"FiveText"}},
        {"SmoothMusclesButtonManager", {"Four_Butn"}, {"FiveText"}},
        {"SmoothMusclesButtonManager", {"Five_Butn"}, {"SixText"}},
    };
    for (const auto& s : cases) run(s);
}

TEST(DetailSelector, HandlersPastTheLastPanelHideAllAndOthersStillWork) {
    // UrethraButtonManager has ten numbered handlers here but only six panels, so Five_Butn shows
    // the last one and Six to Ten show none. The longer sequences check that a press after an
    // empty result works as usual.
    const Sequence cases[] = {
        {"LiverManager", {"Eleven_Butn"}, {}},
        {"LiverManager", {"Eleven_Butn", "One_Butn"}, {"TwoTEXT"}},
        {"TracheaButtonManager", {"Seven_Butn"}, {}},
        {"TracheaButtonManager", {"Seven_Butn", "Six_Butn"}, {"SevenTEXT"}},
        {"UrethraButtonManager", {"Six_Butn"}, {}},
        {"UrethraButtonManager", {"Seven_Butn"}, {}},
        {"UrethraButtonManager", {"Eight_Butn"}, {}},
        {"UrethraButtonManager", {"Nine_Butn"}, {}},
        {"UrethraButtonManager", {"Ten_Butn"}, {}},
        {"UrethraButtonManager", {"Eight_Butn", "Five_Butn"}, {"SixTEXT"}},
        {"UrinaryBladderManager", {"Seven_Butn"}, {}},
        {"UrinaryBladderManager", {"Seven_Butn", "Six_Butn"}, {"SevenTEXT"}},
    };
    for (const auto& s : cases) run(s);
}

TEST(DetailSelector, LegElevenBringsBackTheOpeningPanelFromAnyPanel) {
    const Names before = {"One_Butn", "Two_Button", "Three_Butn", "Four_Butn", "Five_Butn",
                          "Six_Butn", "Seven_Butn", "Eight_Butn", "Nine_Butn", "Ten_Butn"};
    // Eleven_Butn is pressed from ten different states, each in a fresh scene, and must end with
    // ElevenTEXT alone every time.
    for (const auto& handler : before) run({"LegButtonManager", {handler, "Eleven_Butn"}, {"ElevenTEXT"}});
}

TEST(DetailSelector, PelvisTenShowsTheOpeningPanelAndElevenHidesOnlyPanelsOneToNine) {
    const Names numbered = {"One_Butn", "Two_Button", "Three_Butn", "Four_Butn", "Five_Butn",
                            "Six_Butn", "Seven_Butn", "Eight_Butn", "Nine_Butn"};
    // From the start TenTEXT, the opening panel, is already on. Eleven_Butn does not touch it, so
    // it stays.
    run({"PelvisButtonManager", {"Eleven_Butn"}, {"TenTEXT"}});
    run({"PelvisButtonManager", {"Eleven_Butn", "Ten_Butn"}, {"TenTEXT"}});
    for (const auto& handler : numbered) {
        run({"PelvisButtonManager", {handler, "Ten_Butn"}, {"TenTEXT"}});
        // The numbered press has already turned TenTEXT off and Eleven_Butn then hides the
        // numbered panel, which leaves nothing on.
        run({"PelvisButtonManager", {handler, "Eleven_Butn"}, {}});
        // Ten_Butn turns TenTEXT back on, and Eleven_Butn leaves it alone.
        run({"PelvisButtonManager", {handler, "Ten_Butn", "Eleven_Butn"}, {"TenTEXT"}});
    }
}

TEST(DetailSelector, PelvisElevenNeverSetsTenTextSoAnEmptyOneDoesNotStopIt) {
    const SelectorTable& table = table_of("PelvisButtonManager");
    const Names first_nine(table.panels.begin(), table.panels.begin() + 9);
    TestEngine t;
    load(t, table, {.empty = {"TenTEXT"}});
    ASSERT_EQ(t.log().error_count(), 1);  // the start walk reaches TenTEXT
    // Clears the start walk's error so that the count after the press belongs to the press.
    t.log().clear();

    auto before = write_counts(t, table.panels);
    press(t, table, "Eleven_Butn");
    EXPECT_EQ(t.log().error_count(), 0);
    // One more write is expected for each of panels one to nine and none beyond them, which shows
    // that the walk ends before the empty field.
    EXPECT_EQ(write_counts(t, table.panels), plus(before, 1, 9));
    EXPECT_TRUE(written_in_order(t, first_nine));
    EXPECT_EQ(panels_on(t, first_nine), Names{});
}

TEST(DetailSelector, AnEmptyPanelStopsTheWalkWhereItStands) {
    // Class, the field left empty, and a handler whose walk reaches it.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"LiverManager", "FiveTEXT", "Three_Butn"},
        {"SpinalCardManager", "SevenTEXT", "One_Butn"},
        {"VeinsButtonManager", "TwentyNiNETEXT", "Eighteennteen_Butn"},
    };
    for (const auto& [class_name, empty, handler] : cases) {
        SCOPED_TRACE(class_name);
        const SelectorTable& table = table_of(class_name);
        // The name must be in the table, or the ranges below would run past its end. For
        // LiverManager, FiveTEXT has index 4, so `before` gets four panels and `after` the six
        // from SixTEXT to ElevenTEXT.
        size_t at = std::find(table.panels.begin(), table.panels.end(), empty) - table.panels.begin();
        Names before(table.panels.begin(), table.panels.begin() + at);
        Names after(table.panels.begin() + at + 1, table.panels.end());
        TestEngine t;
        load(t, table, {.empty = {empty}});  // every panel saved on

        // The start walk: panels before the empty one set once, later ones untouched and still on.
        ASSERT_EQ(t.log().error_count(), 1);
        // The error has to name the class with the method that ran and, on the next line, the
        // empty field.
        EXPECT_NE(t.log().lines().back().text.find(std::string(class_name) + ".OnSceneStart"), std::string::npos);
        EXPECT_NE(t.log().lines().back().text.find(empty), std::string::npos);
        EXPECT_EQ(write_counts(t, before), std::vector<int>(before.size(), 1));
        EXPECT_EQ(write_counts(t, after), std::vector<int>(after.size(), 0));
        // The later panels are on only because the scene saved them so; a stopped walk can leave
        // several panels on at once.
        EXPECT_EQ(panels_on(t, after), after);

        t.log().clear();
        // LiverManager's Three_Butn shows FourTEXT, which comes before the gap, yet the walk goes
        // on to turn off the later panels and so still reaches the empty field.
        press(t, table, handler);
        ASSERT_EQ(t.log().error_count(), 1);
        EXPECT_NE(t.log().lines().back().text.find(std::string(class_name) + "." + handler), std::string::npos);
        // Two writes each, one from the start walk and one from this press. The panels after the
        // gap still have none, so nothing resumes the walk beyond it.
        EXPECT_EQ(write_counts(t, before), std::vector<int>(before.size(), 2));
        EXPECT_TRUE(written_in_order(t, before));
        EXPECT_EQ(write_counts(t, after), std::vector<int>(after.size(), 0));
        EXPECT_EQ(panels_on(t, after), after);
    }
}

}  // namespace
}  // namespace soma
