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
};

// In drawing order; a 130-unit pitch. icon8 is declared but never drawn, and neither the
// home scene nor the reproductive system is offered.
const std::array<GridButton, 9> kGrid = {{
    {&NewBehaviourScript::icon, {50, 50, 120, 120}, S::kWholeBody},
    {&NewBehaviourScript::icon1, {180, 50, 120, 120}, S::kMuscles},
    {&NewBehaviourScript::icon2, {310, 50, 120, 120}, S::kDigestive},
    {&NewBehaviourScript::icon3, {50, 180, 120, 120}, S::kHeart},
    {&NewBehaviourScript::icon4, {180, 180, 120, 120}, S::kCirculation},
    {&NewBehaviourScript::icon5, {310, 180, 120, 120}, S::kLungs},
    {&NewBehaviourScript::icon6, {50, 310, 120, 120}, S::kSkeleton},
    {&NewBehaviourScript::icon7, {180, 310, 120, 120}, S::kKidneys},
    {&NewBehaviourScript::icon9, {310, 310, 120, 120}, S::kNervous},
}};
constexpr Rect kQuitRect{150, 450, 200, 80};

}  // namespace

void NewBehaviourScript::OnImmediateGui() {
    if (!alive(icon)) {
        log().error(kNoIconLine);
        return;
    }
    ImmediateGui& gui = engine().gui();
    for (const auto& button : kGrid) {
        // An empty image draws the button without one; it still works.
        if (gui.button(button.rect, (this->*button.image).lock())) engine().load_scene(button.scene);
        log().info(kMarkerLine);
    }
    if (gui.button(kQuitRect, icon10.lock())) engine().quit();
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
