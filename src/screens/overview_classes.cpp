/*
 * Describes, as plain data, how eight overview classes switch their panels: which fields they
 * have, which sound and clip they name, how panels are grouped, what is shown at start and what
 * each handler does. One builder function makes each class, and overview_classes gathers the
 * results once into a shared table. Nothing here switches a panel itself. Groups, actions and
 * fields refer to each other by string, so a panel's name must be spelt the same wherever it
 * appears; the compiler will not notice a difference.
 */
#include "screens/overview_classes.hpp"

namespace soma {

namespace {

// Named values for a handler's second member, so that the tables below do not read as bare true
// and false.
constexpr bool kClick = true;
constexpr bool kSilent = false;

// A handler that clicks and shows one panel of the class's whole group.
OverviewHandler shows(std::string handler, std::string panel) { return {std::move(handler), kClick, {show(kAllPanels, {std::move(panel)})}}; }
// Shared by the six body classes; the game and diseases classes have no such handler.
OverviewHandler back_to_home() { return {"BackToHome_Button", kClick, {home()}}; }

// The one class here that lists the kAllPanels group itself, because its order matters to the
// table and differs from the fields. The group holds the eight panels and leaves out Sound and
// ClickSound. Start and BackToMenu_Button lead to the same state, with MainMenu_Pannel alone
// shown, and going back to the menu has no interstitial step here.
OverviewClass main_body_manager() {
    return {
        .name = "MainBodyManager",
        .fields = {"Three_D_Body", "MainMenu_Pannel", "Disease_Pannel", "A_Pannel", "B_Pannel", "C_Pannel", "D_Pannel", "E_Pannel",
                   "Sound", "ClickSound"},
        .sound = "Sound",
        .clip = "ClickSound",
        // The diseases panel comes last in the group, unlike in the fields.
        .groups = {{kAllPanels, {"Three_D_Body", "MainMenu_Pannel", "A_Pannel", "B_Pannel", "C_Pannel", "D_Pannel", "E_Pannel", "Disease_Pannel"}}},
        .start = {show(kAllPanels, {"MainMenu_Pannel"})},
        .handlers = {
            shows("Three_D_Body_Button", "Three_D_Body"),
            {"BackToMenu_Button", kClick, {show(kAllPanels, {"MainMenu_Pannel"})}},
            shows("A_Button", "A_Pannel"),
            shows("B_Button", "B_Pannel"),
            shows("C_Button", "C_Pannel"),
            shows("D_Button", "D_Pannel"),
            shows("E_Button", "E_Pannel"),
            // There is no F panel: the button leaves no panel of the group shown.
            {"F_Button", kClick, {hide_all(kAllPanels)}},
            shows("Diseases_Button", "Disease_Pannel"),
            back_to_home(),
        },
    };
}

// Since the groups are separate, reaching a detail takes two handlers: Detail_Button hides both
// panels of V, then LiverButton, say, shows Liver_Pannel within D and leaves V alone.
// BackToMenu_Button has to undo both, so it shows the menu in V and also hides all of D; without
// the second action a detail panel would stay on with the menu. Start acts on V only and does not
// touch D.
OverviewClass body_main_manager() {
    // The view group V and the detail group D are switched independently.
    OverviewHandler detail_shows[] = {
        {"BuccalCavityButton", kClick, {show("D", {"BuccalCavity_Pannel"})}},
        {"L_IntestineButton", kClick, {show("D", {"L_Intestine_Pannel"})}},
        {"S_IntestineButton", kClick, {show("D", {"S_Intestine_Pannel"})}},
        {"LiverButton", kClick, {show("D", {"Liver_Pannel"})}},
        {"SpleenButton", kClick, {show("D", {"Spleen_Pannel"})}},
        {"StomachButton", kClick, {show("D", {"Stomach_Pannel"})}},
        {"DiseaseButton", kClick, {show("D", {"Diseases_Pannel"})}},
    };
    // Built as a named object rather than returned at once, because the detail handlers are
    // appended to it afterwards. Two_D_Button and Detail_Button have the same effect, and neither
    // clicks.
    OverviewClass c{
        .name = "BodyMainManager",
        .fields = {"Three_D_Body", "MainMenu_Pannel", "Sound", "ClickSound", "BuccalCavity_Pannel", "L_Intestine_Pannel",
                   "S_Intestine_Pannel", "Liver_Pannel", "Spleen_Pannel", "Stomach_Pannel", "Diseases_Pannel"},
        .sound = "Sound",
        .clip = "ClickSound",
        .groups = {{"V", {"Three_D_Body", "MainMenu_Pannel"}},
                   {"D", {"BuccalCavity_Pannel", "L_Intestine_Pannel", "S_Intestine_Pannel", "Liver_Pannel", "Spleen_Pannel",
                          "Stomach_Pannel", "Diseases_Pannel"}}},
        .start = {show("V", {"MainMenu_Pannel"})},
        .handlers = {
            {"Three_D_Body_Button", kClick, {show("V", {"Three_D_Body"})}},
            {"Two_D_Button", kSilent, {hide_all("V")}},
            {"Detail_Button", kSilent, {hide_all("V")}},
            {"BackToMenu_Button", kClick, {show("V", {"MainMenu_Pannel"}), hide_all("D"), interstitial()}},
        },
    };
    // Puts the seven detail handlers after the four listed above; back_to_home then comes last, as
    // in the other body classes.
    c.handlers.insert(c.handlers.end(), std::begin(detail_shows), std::end(detail_shows));
    c.handlers.push_back(back_to_home());
    return c;
}

// Start uses a group of three panels while the handlers use kAllPanels, which takes in
// Diseases_Pannel as well. So once a button such as HeartDetail_Button is pressed, the diseases
// panel is hidden along with the rest, whatever state it began in. Merging the two groups would
// change what is seen at start.
OverviewClass heart_manager() {
    return {
        .name = "HeartManager",
        .fields = {"Three_D_Body", "MainMenu_Pannel", "Heart_Pannel", "Sound", "ClickSound", "Diseases_Pannel"},
        .sound = "Sound",
        .clip = "ClickSound",
        // The start rule leaves the diseases panel as the scene saved it.
        .groups = {{"start", {"Three_D_Body", "MainMenu_Pannel", "Heart_Pannel"}}},
        .start = {show("start", {"MainMenu_Pannel"})},
        .handlers = {
            shows("Three_D_Body_Button", "Three_D_Body"),
            {"BackToMenu_Button", kClick, {show(kAllPanels, {"MainMenu_Pannel"}), interstitial()}},
            shows("HeartDetail_Button", "Heart_Pannel"),
            shows("Diseases_Button", "Diseases_Pannel"),
            back_to_home(),
        },
    };
}

// Follows the same pattern as heart_manager: four of the five panels are in the start group, and
// Diseases_Pannel is reached only through the handlers. Going back to the menu ends with an
// interstitial step.
OverviewClass nerves_manager() {
    return {
        .name = "NervesManager",
        .fields = {"Three_D_Body", "MainMenu_Pannel", "Brain_Pannel", "NervesSystem_Pannel", "Diseases_Pannel", "Sound", "ClickSound"},
        .sound = "Sound",
        .clip = "ClickSound",
        .groups = {{"start", {"Three_D_Body", "MainMenu_Pannel", "Brain_Pannel", "NervesSystem_Pannel"}}},
        .start = {show("start", {"MainMenu_Pannel"})},
        .handlers = {
            shows("Three_D_Body_Button", "Three_D_Body"),
            {"BackToMenu_Button", kClick, {show(kAllPanels, {"MainMenu_Pannel"}), interstitial()}},
            shows("Brain_Button", "Brain_Pannel"),
            shows("NervesSystem_Button", "NervesSystem_Pannel"),
            shows("Diseases_Button", "Diseases_Pannel"),
            back_to_home(),
        },
    };
}

// Also keeps Diseases_Pannel out of the start group, but BackToMenu_Button only shows the menu,
// without the interstitial step that the heart and nerves classes have. Adding a panel means
// naming it in the fields, in the start group if start should hide it, and in a handler.
OverviewClass respiratory_manager() {
    return {
        .name = "RespiratoryManager",
        .fields = {"Three_D_Body", "MainMenu_Pannel", "LeftLung_Pannel", "RightLung_Pannel", "Trachea_Pannel", "Diseases_Pannel", "Sound",
                   "ClickSound"},
        .sound = "Sound",
        .clip = "ClickSound",
        .groups = {{"start", {"Three_D_Body", "MainMenu_Pannel", "LeftLung_Pannel", "RightLung_Pannel", "Trachea_Pannel"}}},
        .start = {show("start", {"MainMenu_Pannel"})},
        .handlers = {
            shows("Three_D_Body_Button", "Three_D_Body"),
            {"BackToMenu_Button", kClick, {show(kAllPanels, {"MainMenu_Pannel"})}},
            shows("LeftLungDetail_Button", "LeftLung_Pannel"),
            shows("RightLungDetail_Button", "RightLung_Pannel"),
            shows("TracheaDetail_Button", "Trachea_Pannel"),
            shows("Diseases_Button", "Diseases_Pannel"),
            back_to_home(),
        },
    };
}

// Unlike in main_body_manager, F has a panel here, so F_Button shows it instead of hiding the
// whole group. The handler for Diseases_Pannel is Disease_Button, in the singular, where the other
// body classes with such a panel in kAllPanels use Diseases_Button.
OverviewClass exctretory_manager() {
    return {
        .name = "ExctretoryManager",
        .fields = {"Three_D_Body", "MainMenu_Pannel", "A_Pannel", "B_Pannel", "C_Pannel", "D_Pannel", "E_Pannel", "F_Pannel", "Sound",
                   "ClickSound", "Diseases_Pannel"},
        .sound = "Sound",
        .clip = "ClickSound",
        .groups = {{"start", {"Three_D_Body", "MainMenu_Pannel", "A_Pannel", "B_Pannel", "C_Pannel", "D_Pannel", "E_Pannel", "F_Pannel"}}},
        .start = {show("start", {"MainMenu_Pannel"})},
        .handlers = {
            shows("Three_D_Body_Button", "Three_D_Body"),
            {"BackToMenu_Button", kClick, {show(kAllPanels, {"MainMenu_Pannel"}), interstitial()}},
            shows("A_Button", "A_Pannel"),
            shows("B_Button", "B_Pannel"),
            shows("C_Button", "C_Pannel"),
            shows("D_Button", "D_Pannel"),
            shows("E_Button", "E_Pannel"),
            shows("F_Button", "F_Pannel"),
            shows("Disease_Button", "Diseases_Pannel"),
            back_to_home(),
        },
    };
}

// Two states only: the body with its BackButton, or the description alone. Start and
// DescriptionBackButton both name the pair, as showing bODY by itself would leave BackButton
// hidden. The clip is the field ButtonClick here, not ClickSound.
OverviewClass game_manager() {
    // BackButton is a panel like the others: a button shown only together with the body.
    return {
        .name = "GameMANAGER",
        .fields = {"bODY", "DescriptionPaneel", "BackButton", "Sound", "ButtonClick"},
        .sound = "Sound",
        .clip = "ButtonClick",
        .groups = {},
        .start = {show(kAllPanels, {"bODY", "BackButton"})},
        .handlers = {
            shows("DescriptionButton", "DescriptionPaneel"),
            {"DescriptionBackButton", kClick, {show(kAllPanels, {"bODY", "BackButton"})}},
        },
    };
}

// Nine panels, of which at most one is shown after any handler. Start hides them all, and
// DiseasesBackButton returns to that same state. The class has no sound fields, and so none of its
// handlers clicks.
OverviewClass diseases_script() {
    // The silent counterpart of shows. Handler and panel are passed separately because one cannot
    // be derived from the other: respiratry_Button shows respiratory, and Skeletal_Button shows
    // skeletal.
    auto shows_silently = [](std::string handler, std::string panel) {
        return OverviewHandler{std::move(handler), kSilent, {show(kAllPanels, {std::move(panel)})}};
    };
    return {
        .name = "DiseasesScript",
        .fields = {"skeletal", "muscular", "nervous", "respiratory", "digestive", "circulatory", "heart", "excretory", "reproductive"},
        .sound = "",
        .clip = "",
        .groups = {},
        .start = {hide_all(kAllPanels)},
        .handlers = {
            shows_silently("Skeletal_Button", "skeletal"),
            shows_silently("muscular_Button", "muscular"),
            shows_silently("nervous_Button", "nervous"),
            shows_silently("respiratry_Button", "respiratory"),
            shows_silently("digestive_Button", "digestive"),
            shows_silently("circulatory_Button", "circulatory"),
            shows_silently("heart_Button", "heart"),
            shows_silently("excretory_Button", "excretory"),
            shows_silently("reproductive_Button", "reproductive"),
            {"DiseasesBackButton", kSilent, {hide_all(kAllPanels)}},
        },
    };
}

}  // namespace

// The table is built on the first call and then kept until the program ends, so callers may hold
// on to the reference. A new class needs its builder added to this list, or it will not appear in
// the table.
const std::vector<OverviewClass>& overview_classes() {
    static const std::vector<OverviewClass> classes = {main_body_manager(), body_main_manager(), heart_manager(),  nerves_manager(),
                                                       respiratory_manager(), exctretory_manager(), game_manager(), diseases_script()};
    return classes;
}

}  // namespace soma
