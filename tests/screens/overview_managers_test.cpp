// The overview managers: every start rule and handler from one table of cases (the panels on
// afterwards, the click, the interstitial, the home load), plus the rules around them.
#include "screens/overview_classes.hpp"

#include <gtest/gtest.h>

#include <set>

#include "ads/admanager.hpp"
#include "helpers/test_engine.hpp"

namespace soma {
namespace {

using testing::TestEngine;
using Names = std::vector<std::string>;

// Must differ from 0: the home cases expect scene 0 to be loaded afterwards, and that check would
// prove nothing if the manager's scene had the same index.
constexpr int kSystemScene = 3;

// Loaded before the manager's scene, this provides the Admanager that the interstitial handlers
// reach through Admanager::instance. It has to outlive the next scene load, and tests that skip
// this scene run without one.
const char* kHomeWithManager = R"({"objects": [{"name": "Ads", "scripts": [{"class": "Admanager"}]}]})";

// A scene holding one `class_name` on "Manager", each panel field an object of that name under
// "Canvas", saved on unless listed in `saved_off`.
std::string manager_scene(const ClassInfo& info, const std::set<std::string>& saved_off = {}) {
    // The panels start as an explicit array so that a class without object fields still gets an
    // empty list of children instead of null.
    nlohmann::json fields, panels = nlohmann::json::array();
    for (const auto& field : info.fields) {
        if (field.kind == FieldKind::SoundSource) fields[field.name] = "Audio";
        if (field.kind == FieldKind::SoundClip) fields[field.name] = "sounds/click.wav";
        // Sound fields are filled in above and end here too; a field of some further kind gets no
        // entry in the scene.
        if (field.kind != FieldKind::Object) continue;
        fields[field.name] = "Canvas/" + field.name;
        panels.push_back({{"name", field.name}, {"active", !saved_off.count(field.name)}});
    }
    // nlohmann turns a braced list of string-keyed pairs into an object, so the additional braces
    // around the script are what make "scripts" an array of one. "Manager" has to stay the second
    // object, because the empty-panel test edits it as objects[1].
    nlohmann::json scene = {{"objects",
                             {{{"name", "Audio"}, {"sound_source", nlohmann::json::object()}},
                              {{"name", "Manager"}, {"scripts", {{{"class", info.name}, {"fields", fields}}}}},
                              {{"name", "Canvas"}, {"children", panels}}}}};
    return scene.dump();
}

// The result follows the order of info.fields and is compared as a vector, so an expected list
// with the right names in another order fails.
Names panels_on(TestEngine& t, const ClassInfo& info) {
    Names on;
    for (const auto& field : info.fields)
        if (field.kind == FieldKind::Object && t.object("Canvas/" + field.name)->active_self()) on.push_back(field.name);
    return on;
}

// One row of expectations. A flag left out is still checked, as something that must not happen.
// The flags are positional, so a row that loads home has to spell out the interstitial: true,
// false, true means a click, no interstitial and a home load.
struct Case {
    const char* class_name;
    const char* handler;  // "" for the start rule alone
    Names on;             // panels on afterwards (every panel was saved on), in field order
    bool click = false;
    bool interstitial = false;
    bool home = false;
};

// Shorthands for the panel sets.
const Names kBodyDetails = {"BuccalCavity_Pannel", "L_Intestine_Pannel", "S_Intestine_Pannel", "Liver_Pannel",
                            "Spleen_Pannel",       "Stomach_Pannel",     "Diseases_Pannel"};
// Takes the first list by value and appends to the copy, leaving the shared constants unchanged.
// The arguments must be given so that the joined list is in field order.
Names with(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Each row describes the state after the start rule and then the handler, beginning with every
// panel on. LiverButton therefore lists MainMenu_Pannel, which the start rule left on, next to
// Liver_Pannel. The BackToHome_Button rows repeat the panels of their class's start row, since
// that handler asks for a scene and switches no panel.
const Case kCases[] = {
    // MainBodyManager: the start hides the diseases panel; F_Button leaves nothing shown.
    {"MainBodyManager", "", {"MainMenu_Pannel"}},
    {"MainBodyManager", "Three_D_Body_Button", {"Three_D_Body"}, true},
    {"MainBodyManager", "BackToMenu_Button", {"MainMenu_Pannel"}, true},
    {"MainBodyManager", "A_Button", {"A_Pannel"}, true},
    {"MainBodyManager", "B_Button", {"B_Pannel"}, true},
    {"MainBodyManager", "C_Button", {"C_Pannel"}, true},
    {"MainBodyManager", "D_Button", {"D_Pannel"}, true},
    {"MainBodyManager", "E_Button", {"E_Pannel"}, true},
    {"MainBodyManager", "F_Button", {}, true},
    {"MainBodyManager", "Diseases_Button", {"Disease_Pannel"}, true},
    {"MainBodyManager", "BackToHome_Button", {"MainMenu_Pannel"}, true, false, true},
    // BodyMainManager: the view and detail groups switch independently.
    {"BodyMainManager", "", with({"MainMenu_Pannel"}, kBodyDetails)},
    {"BodyMainManager", "Three_D_Body_Button", with({"Three_D_Body"}, kBodyDetails), true},
    {"BodyMainManager", "Two_D_Button", kBodyDetails},
    {"BodyMainManager", "Detail_Button", kBodyDetails},
    {"BodyMainManager", "BackToMenu_Button", {"MainMenu_Pannel"}, true, true},
    {"BodyMainManager", "BuccalCavityButton", {"MainMenu_Pannel", "BuccalCavity_Pannel"}, true},
    {"BodyMainManager", "L_IntestineButton", {"MainMenu_Pannel", "L_Intestine_Pannel"}, true},
    {"BodyMainManager", "S_IntestineButton", {"MainMenu_Pannel", "S_Intestine_Pannel"}, true},
    {"BodyMainManager", "LiverButton", {"MainMenu_Pannel", "Liver_Pannel"}, true},
    {"BodyMainManager", "SpleenButton", {"MainMenu_Pannel", "Spleen_Pannel"}, true},
    {"BodyMainManager", "StomachButton", {"MainMenu_Pannel", "Stomach_Pannel"}, true},
    {"BodyMainManager", "DiseaseButton", {"MainMenu_Pannel", "Diseases_Pannel"}, true},
    {"BodyMainManager", "BackToHome_Button", with({"MainMenu_Pannel"}, kBodyDetails), true, false, true},
    // HeartManager: the start leaves the diseases panel as saved.
    {"HeartManager", "", {"MainMenu_Pannel", "Diseases_Pannel"}},
    {"HeartManager", "Three_D_Body_Button", {"Three_D_Body"}, true},
    {"HeartManager", "BackToMenu_Button", {"MainMenu_Pannel"}, true, true},
    {"HeartManager", "HeartDetail_Button", {"Heart_Pannel"}, true},
    {"HeartManager", "Diseases_Button", {"Diseases_Pannel"}, true},
    {"HeartManager", "BackToHome_Button", {"MainMenu_Pannel", "Diseases_Pannel"}, true, false, true},
    // NervesManager
    {"NervesManager", "", {"MainMenu_Pannel", "Diseases_Pannel"}},
    {"NervesManager", "Three_D_Body_Button", {"Three_D_Body"}, true},
    {"NervesManager", "BackToMenu_Button", {"MainMenu_Pannel"}, true, true},
    {"NervesManager", "Brain_Button", {"Brain_Pannel"}, true},
    {"NervesManager", "NervesSystem_Button", {"NervesSystem_Pannel"}, true},
    {"NervesManager", "Diseases_Button", {"Diseases_Pannel"}, true},
    {"NervesManager", "BackToHome_Button", {"MainMenu_Pannel", "Diseases_Pannel"}, true, false, true},
    // RespiratoryManager: no interstitial.
    {"RespiratoryManager", "", {"MainMenu_Pannel", "Diseases_Pannel"}},
    {"RespiratoryManager", "Three_D_Body_Button", {"Three_D_Body"}, true},
    {"RespiratoryManager", "BackToMenu_Button", {"MainMenu_Pannel"}, true},
    {"RespiratoryManager", "LeftLungDetail_Button", {"LeftLung_Pannel"}, true},
    {"RespiratoryManager", "RightLungDetail_Button", {"RightLung_Pannel"}, true},
    {"RespiratoryManager", "TracheaDetail_Button", {"Trachea_Pannel"}, true},
    {"RespiratoryManager", "Diseases_Button", {"Diseases_Pannel"}, true},
    {"RespiratoryManager", "BackToHome_Button", {"MainMenu_Pannel", "Diseases_Pannel"}, true, false, true},
    // ExctretoryManager
    {"ExctretoryManager", "", {"MainMenu_Pannel", "Diseases_Pannel"}},
    {"ExctretoryManager", "Three_D_Body_Button", {"Three_D_Body"}, true},
    {"ExctretoryManager", "BackToMenu_Button", {"MainMenu_Pannel"}, true, true},
    {"ExctretoryManager", "A_Button", {"A_Pannel"}, true},
    {"ExctretoryManager", "B_Button", {"B_Pannel"}, true},
    {"ExctretoryManager", "C_Button", {"C_Pannel"}, true},
    {"ExctretoryManager", "D_Button", {"D_Pannel"}, true},
    {"ExctretoryManager", "E_Button", {"E_Pannel"}, true},
    {"ExctretoryManager", "F_Button", {"F_Pannel"}, true},
    {"ExctretoryManager", "Disease_Button", {"Diseases_Pannel"}, true},
    {"ExctretoryManager", "BackToHome_Button", {"MainMenu_Pannel", "Diseases_Pannel"}, true, false, true},
    // GameMANAGER: two panels chosen together.
    {"GameMANAGER", "", {"bODY", "BackButton"}},
    {"GameMANAGER", "DescriptionButton", {"DescriptionPaneel"}, true},
    {"GameMANAGER", "DescriptionBackButton", {"bODY", "BackButton"}, true},
    // DiseasesScript: never a click.
    {"DiseasesScript", "", {}},
    {"DiseasesScript", "Skeletal_Button", {"skeletal"}},
    {"DiseasesScript", "muscular_Button", {"muscular"}},
    {"DiseasesScript", "nervous_Button", {"nervous"}},
    {"DiseasesScript", "respiratry_Button", {"respiratory"}},
    {"DiseasesScript", "digestive_Button", {"digestive"}},
    {"DiseasesScript", "circulatory_Button", {"circulatory"}},
    {"DiseasesScript", "heart_Button", {"heart"}},
    {"DiseasesScript", "excretory_Button", {"excretory"}},
    {"DiseasesScript", "reproductive_Button", {"reproductive"}},
    {"DiseasesScript", "DiseasesBackButton", {}},
};

TEST(OverviewManagers, StartRulesAndHandlersFromTheTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.class_name) + "." + (*c.handler ? c.handler : "OnSceneStart"));
        // A fresh engine for each row keeps the log empty at the start, which matters because the
        // log checks below count from zero and not from a baseline.
        TestEngine t;
        t.load(0, kHomeWithManager);
        const ClassInfo& info = *t.registry().find(c.class_name);
        t.load(kSystemScene, manager_scene(info));
        AdNetwork& ads = t.engine().ads();
        // Baselines are taken after both loads, so sounds or ad requests made while the scenes
        // start are not charged to the handler.
        size_t plays = t.engine().audio().plays().size();
        int requests = ads.counters(AdKind::Interstitial).requests;
        // The start rule already ran during the load, so a row with an empty handler has nothing
        // left to call.
        if (*c.handler) t.call("Manager", c.class_name, c.handler);
        EXPECT_EQ(panels_on(t, info), c.on);
        EXPECT_EQ(t.engine().audio().plays().size() - plays, c.click ? 1u : 0u);
        // The interstitial is not loaded yet: asking for it logs and requests a new one at once.
        EXPECT_EQ(ads.counters(AdKind::Interstitial).requests - requests, c.interstitial ? 1 : 0);
        EXPECT_EQ(t.log().count(LogLevel::Info, "FullScreen Ad loaded"), c.interstitial ? 1 : 0);
        EXPECT_EQ(t.engine().load_pending(), c.home);  // asked for now, not scheduled
        EXPECT_EQ(t.log().error_count(), 0);
        // The requested load is carried out only when frames run. The panels had to be read before
        // this, while the manager's scene was still the loaded one.
        if (c.home) {
            t.frames();
            EXPECT_EQ(t.engine().loaded_scene_index(), 0);
        }
    }
}

// Fails when a class or handler is added to overview_classes() without a row in the table, so the
// table cannot fall behind unnoticed.
TEST(OverviewManagers, TheTableCoversEveryHandler) {
    // Start rows enter with an empty handler name, the table's own convention, so a class lacking
    // a start row is reported as well.
    std::set<std::pair<std::string, std::string>> covered;
    for (const Case& c : kCases) covered.insert({c.class_name, c.handler});
    for (const auto& description : overview_classes()) {
        EXPECT_TRUE(covered.count({description.name, ""})) << description.name << " start";
        for (const auto& handler : description.handlers)
            EXPECT_TRUE(covered.count({description.name, handler.name})) << description.name << "." << handler.name;
    }
}

// Counts writes besides comparing states, because setting a panel to the value it already has
// would leave the state looking untouched.
TEST(OverviewManagers, AStartRuleNeverWritesThePanelsItLeavesAlone) {
    // MainBodyManager is absent because its start rule does write its diseases panel, turning it
    // off.
    const std::pair<const char*, Names> untouched[] = {
        {"HeartManager", {"Diseases_Pannel"}},     {"NervesManager", {"Diseases_Pannel"}},
        {"RespiratoryManager", {"Diseases_Pannel"}}, {"ExctretoryManager", {"Diseases_Pannel"}},
        {"BodyMainManager", kBodyDetails},
    };
    for (const auto& [class_name, panels] : untouched) {
        // Both saved states are tried, so a rule that forces these panels on, or off, changes the
        // state in one of the two runs.
        for (bool saved_on : {true, false}) {
            TestEngine t;
            const ClassInfo& info = *t.registry().find(class_name);
            std::set<std::string> off;
            if (!saved_on) off.insert(panels.begin(), panels.end());
            t.load(kSystemScene, manager_scene(info, off));
            for (const auto& panel : panels) {
                // Giving a panel its saved state while the scene is built does not count as a
                // write, so zero is expected for panels saved off too.
                EXPECT_EQ(t.object("Canvas/" + panel)->active_writes(), 0) << class_name << " " << panel;
                EXPECT_EQ(t.object("Canvas/" + panel)->active_self(), saved_on) << class_name << " " << panel;
            }
        }
    }
}

// Pins down how a group is switched: one pass over all its panels, in which the chosen panel is
// set at its own place and not hidden first and shown afterwards.
TEST(OverviewManagers, ShowOnlySetsEveryPanelOfItsGroupOnceInGroupOrder) {
    // MainBodyManager's group puts the diseases panel last, after the lettered panels.
    TestEngine t;
    const ClassInfo& info = *t.registry().find("MainBodyManager");
    t.load(kSystemScene, manager_scene(info));
    t.call("Manager", "MainBodyManager", "A_Button");
    const Names order = {"Three_D_Body", "MainMenu_Pannel", "A_Pannel", "B_Pannel", "C_Pannel", "D_Pannel", "E_Pannel", "Disease_Pannel"};
    for (size_t i = 0; i < order.size(); ++i) {
        // A third write would mean that a panel was set twice within one pass.
        EXPECT_EQ(t.object("Canvas/" + order[i])->active_writes(), 2) << order[i];  // start, then the handler
        if (i > 0) {
            // The stamps are those of the last writes, which belong to the handler's pass. Each
            // being greater than its predecessor's proves the order; A_Pannel, the one shown, sits
            // third between panels that are turned off.
            EXPECT_LT(t.object("Canvas/" + order[i - 1])->last_write_stamp(), t.object("Canvas/" + order[i])->last_write_stamp()) << order[i];
        }
    }
}

TEST(OverviewManagers, WithoutAnAdManagerBackToMenuSwitchesItsPanelsAndWritesOneNullReferenceLine) {
    // These are the four classes whose BackToMenu_Button row in the table expects an interstitial;
    // the other managers' handlers never reach for the ad manager there.
    for (const char* class_name : {"BodyMainManager", "HeartManager", "NervesManager", "ExctretoryManager"}) {
        SCOPED_TRACE(class_name);
        TestEngine t;
        const ClassInfo& info = *t.registry().find(class_name);
        t.load(kSystemScene, manager_scene(info));
        // The instance is static and could outlast an earlier test's engine. If one were alive,
        // the handler would find it and the checks below would test something else.
        ASSERT_FALSE(alive(Admanager::instance));
        // Moves away from the menu first, so that finding MainMenu_Pannel on afterwards is the
        // work of BackToMenu_Button and not of the start rule.
        t.call("Manager", class_name, "Three_D_Body_Button");
        t.call("Manager", class_name, "BackToMenu_Button");
        // The panels are right although the handler failed, which shows that it switches them
        // before it asks for the ad.
        EXPECT_EQ(panels_on(t, info), (Names{"MainMenu_Pannel"}));
        // Stops here unless there is exactly one error, since the next line reads the last log
        // entry as that error.
        ASSERT_EQ(t.log().error_count(), 1);
        const std::string line = t.log().lines().back().text;
        EXPECT_NE(line.find(std::string("NullReferenceException in ") + class_name + ".BackToMenu_Button"), std::string::npos) << line;
        EXPECT_NE(line.find("Admanager.instance"), std::string::npos) << line;
    }
}

TEST(OverviewManagers, AnEmptyPanelStopsTheHandlerWithTheEarlierPanelsSet) {
    TestEngine t;
    const ClassInfo& info = *t.registry().find("HeartManager");
    auto scene = nlohmann::json::parse(manager_scene(info));
    // Clears only the manager's reference. The Heart_Pannel object still exists under Canvas, so
    // the failure comes from the empty field and not from a missing object.
    scene["objects"][1]["scripts"][0]["fields"]["Heart_Pannel"] = nullptr;
    t.load(kSystemScene, scene.dump());
    EXPECT_EQ(t.log().error_count(), 1);  // the start rule reached the empty panel
    t.call("Manager", "HeartManager", "Diseases_Button");
    EXPECT_FALSE(t.object("Canvas/Three_D_Body")->active_self());
    // This is the check that shows how far the handler got: the start rule had left the menu on,
    // so only Diseases_Button can have turned it off before stopping at the empty panel.
    EXPECT_FALSE(t.object("Canvas/MainMenu_Pannel")->active_self());
    EXPECT_TRUE(t.object("Canvas/Diseases_Pannel")->active_self());
    // No baseline is needed, as the start rule plays nothing and the handler's click is the only
    // sound of this engine.
    EXPECT_EQ(t.engine().audio().plays().size(), 1u);  // the click came first
    // The start rule and the handler each stop at the same empty field and log one error apiece.
    EXPECT_EQ(t.log().error_count(), 2);
}

}  // namespace
}  // namespace soma
