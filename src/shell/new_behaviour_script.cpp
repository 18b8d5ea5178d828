#include "shell/new_behaviour_script.hpp"

#include <array>

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"
#include "shell/scene_catalogue.hpp"

namespace soma {

namespace {

namespace S = SceneCatalogue;

struct GridButton {
    Ref<ImageAsset> NewBehaviourScript::*image;
    Rect rect;  // GUI units from the top-left, not scaled to the screen
    int scene;
    const char* name_key;  // the system's name in the string table, set on the tile
};

// In drawing order; a 130-unit pitch. icon8 is declared but never drawn, and neither the
// home scene nor the reproductive system is offered.
const std::array<GridButton, 9> kGrid = {{
    {&NewBehaviourScript::icon, {50, 50, 120, 120}, S::kWholeBody, "home.system.body.caption"},
    {&NewBehaviourScript::icon1, {180, 50, 120, 120}, S::kMuscles, "home.system.muscles.caption"},
    {&NewBehaviourScript::icon2, {310, 50, 120, 120}, S::kDigestive, "home.system.digestive.caption"},
    {&NewBehaviourScript::icon3, {50, 180, 120, 120}, S::kHeart, "home.system.heart.caption"},
    {&NewBehaviourScript::icon4, {180, 180, 120, 120}, S::kCirculation, "home.system.circulation.caption"},
    {&NewBehaviourScript::icon5, {310, 180, 120, 120}, S::kLungs, "home.system.lungs.caption"},
    {&NewBehaviourScript::icon6, {50, 310, 120, 120}, S::kSkeleton, "home.system.skeleton.caption"},
    {&NewBehaviourScript::icon7, {180, 310, 120, 120}, S::kKidneys, "home.system.kidneys.caption"},
    {&NewBehaviourScript::icon9, {310, 310, 120, 120}, S::kNervous, "home.system.nervous.caption"},
}};
constexpr Rect kQuitRect{150, 450, 200, 80};
constexpr const char* kQuitKey = "home.grid.quit";

}  // namespace

void NewBehaviourScript::OnImmediateGui() {
    if (!alive(icon)) {
        log().error(kNoIconLine);
        return;
    }
    ImmediateGui& gui = engine().gui();
    const ContentTable& content = engine().content();
    // The names are texts, not part of the pictures, so they follow the learner's language.
    auto name = [&](const char* key) { return content.find(key).value_or(""); };
    for (const auto& button : kGrid) {
        // An empty image draws the button without one; it still works.
        if (gui.button(button.rect, name(button.name_key), (this->*button.image).lock())) engine().load_scene(button.scene);
        log().info(kMarkerLine);
    }
    if (gui.button(kQuitRect, name(kQuitKey), icon10.lock())) engine().quit();
    log().info(kMarkerLine);
}

void NewBehaviourScript::describe(ScriptRegistry& registry) {
    registry.add<NewBehaviourScript>("NewBehaviourScript")
        .field("icon", &NewBehaviourScript::icon)
        .field("icon1", &NewBehaviourScript::icon1)
        .field("icon2", &NewBehaviourScript::icon2)
        .field("icon3", &NewBehaviourScript::icon3)
        .field("icon4", &NewBehaviourScript::icon4)
        .field("icon5", &NewBehaviourScript::icon5)
        .field("icon6", &NewBehaviourScript::icon6)
        .field("icon7", &NewBehaviourScript::icon7)
        .field("icon8", &NewBehaviourScript::icon8)
        .field("icon9", &NewBehaviourScript::icon9)
        .field("icon10", &NewBehaviourScript::icon10);
}

}  // namespace soma
