#include "organs/selector_table.hpp"

#include <map>
#include <stdexcept>

#include "organs/number_words.hpp"

namespace soma {

namespace {

using Names = std::map<int, const char*>;  // position (1-based) -> name as the scenes bind it

// A handler whose walk stops short of the last panel and turns none on.
struct ShortWalk {
    int handler;  // 1-based
    int panels;   // panels 1..panels are set off
};

// A class as it is written down: counts, layout, and every name that breaks the rules.
struct Member {
    const char* class_name;
    SelectorLayout layout;
    int panels;
    int handlers;
    Names odd_panels = {};
    Names odd_handlers = {};
    std::optional<ShortWalk> short_walk = {};
};

constexpr auto kFirst = SelectorLayout::OpeningFirst;
constexpr auto kLast = SelectorLayout::OpeningLast;

const Names kVesselPanels = {{29, "TwentyNiNETEXT"}};
const Names kLongHandlers = {{18, "Eighteennteen_Butn"}, {19, "Nineteennteen_Butn"}};

const std::vector<Member>& members() {
    static const std::vector<Member> list = {
        // Digestive organs
        {"BuccalCavityManager", kLast, 12, 11},
        {"LargeIntestineManager", kFirst, 16, 15},
        {"LiverManager", kFirst, 11, 11},
        {"SpleenManager", kFirst, 8, 7},
        {"StomachManager", kFirst, 18, 17},
        // Respiratory organs
        {"LeftLungButtonManager", kFirst, 19, 18},
        {"TracheaButtonManager", kFirst, 7, 7},
        // Nervous system
        {"BrainButtonManager", kFirst, 20, 19},
        {"NervesButtonManager", kFirst, 9, 8},
        {"SpinalCardManager", kLast, 13, 12},
        // Heart and vessels
        {"ArteriesButtonManager", kFirst, 33, 32, kVesselPanels, kLongHandlers},
        {"HeartButtonManager", kFirst, 20, 19},
        {"RenalArteryButtonManager", kFirst, 14, 13, {}, {{13, "THirteen_Butn"}}},
        {"RenalVeinButtonManager", kFirst, 17, 16, {{17, "SevenTeenTEXT"}}, {{16, "SixTeen_Butn"}}},
        {"VeinsButtonManager", kFirst, 35, 34, kVesselPanels, kLongHandlers},
        // Kidney, bladders, urethra and uterus
        {"BladderButtonManager", kFirst, 10, 9},
        {"KidneyButtonManager", kFirst, 12, 11},
        {"UrethraButtonManager", kFirst, 6, 10},
        {"UrinaryBladderManager", kFirst, 7, 7},
        {"UterusButtonManager", kFirst, 8, 7},
        // Skull, body regions and muscles
        {"BodyFrontButtonManager", kFirst, 30, 29, kVesselPanels, kLongHandlers},
        {"CardiacMusclesButtonManager", kFirst, 5, 4, {{5, "FiveText"}}},
        {"LegButtonManager", kLast, 11, 11},
        // Eleven_Butn turns off panels 1 to 9 and never touches the opening panel TenTEXT.
        {"PelvisButtonManager", kLast, 10, 11, {}, {}, ShortWalk{11, 9}},
        {"SkeletalMusclesButtonManager", kLast, 13, 12},
        {"SkullButtonManager", kFirst, 22, 21, {}, kLongHandlers},
        {"SmoothMusclesButtonManager", kFirst, 6, 5, {{5, "FiveText"}, {6, "SixText"}}},
    };
    return list;
}

std::string name_at(const Names& odd, int k, const std::string& regular) {
    auto found = odd.find(k);
    return found != odd.end() ? found->second : regular;
}

std::string panel_name(int k) { return number_word(k) + "TEXT"; }
std::string handler_name(int k) { return k == 2 ? "Two_Button" : number_word(k) + "_Butn"; }

// What numbered handler k (1-based) of `m` does, from its layout and its panel count.
SelectorHandler derive_handler(const Member& m, int k) {
    SelectorHandler handler{name_at(m.odd_handlers, k, handler_name(k)), std::nullopt, m.panels};
    if (m.short_walk && m.short_walk->handler == k) {
        handler.walk = m.short_walk->panels;
    } else if (m.layout == SelectorLayout::OpeningFirst) {
        if (k < m.panels) handler.shows = k;  // panel k+1, 0-based k
    } else if (k <= m.panels) {
        handler.shows = k - 1;
    } else {
        throw std::logic_error(std::string(m.class_name) + ": handler " + std::to_string(k) + " has no panel to show");
    }
    return handler;
}

SelectorTable derive(const Member& m) {
    SelectorTable table{m.class_name, m.layout, {}, {}, m.layout == SelectorLayout::OpeningFirst ? "GetBack" : "Hide_Detail_Button"};
    for (int k = 1; k <= m.panels; ++k) table.panels.push_back(name_at(m.odd_panels, k, panel_name(k)));
    for (int k = 1; k <= m.handlers; ++k) table.handlers.push_back(derive_handler(m, k));
    return table;
}

}  // namespace

int SelectorTable::opening_panel() const {
    return layout == SelectorLayout::OpeningFirst ? 0 : static_cast<int>(panels.size()) - 1;
}

std::vector<std::string> SelectorTable::handler_names() const {
    std::vector<std::string> names;
    for (const auto& handler : handlers) names.push_back(handler.name);
    names.push_back(back);
    return names;
}

const std::vector<SelectorTable>& selector_tables() {
    static const std::vector<SelectorTable> tables = [] {
        std::vector<SelectorTable> list;
        for (const auto& member : members()) list.push_back(derive(member));
        return list;
    }();
    return tables;
}

const SelectorTable* find_selector_table(const std::string& name) {
    for (const auto& table : selector_tables())
        if (table.class_name == name) return &table;
    return nullptr;
}

}  // namespace soma
