/*
 * Moves between scenes in two stages, so that the click starts before the scene load is requested.
 * A button handler goes through click_then, which plays the sound and schedules a second method by
 * name; when the delay is over, that method asks the engine for its scene. The two halves are tied
 * together only by a string, so the name passed to click_then, the registered name and the method
 * must be changed together.
 */
#include "shell/level_manager.hpp"

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"
#include "screens/panel_actions.hpp"
#include "shell/scene_catalogue.hpp"

namespace soma {

namespace {
// Used by Menu alone; it waits five times as long as the other buttons.
constexpr double kMenuDelay = 0.5;
constexpr double kSystemDelay = 0.1;
}  // namespace

// `twin` must be spelled exactly as registered in describe, case included: "Menu" is the button,
// "menu" the load. The compiler cannot catch a mismatch.
void LevelManager::click_then(const char* twin, double delay) {
    // Throws if the sound or clip is empty, in which case nothing is scheduled and the scene
    // stays.
    PlayClick(*this, Sound, ClickSound);
    CallLater(twin, delay);
}

void LevelManager::Menu() { click_then("menu", kMenuDelay); }
void LevelManager::Body() { click_then("boddy", kSystemDelay); }
void LevelManager::Digestive() { click_then("digestive", kSystemDelay); }
void LevelManager::Heart() { click_then("heart", kSystemDelay); }
void LevelManager::Lungs() { click_then("lungs", kSystemDelay); }
void LevelManager::Nervous() { click_then("nervous", kSystemDelay); }
void LevelManager::Skeleton() { click_then("skeleton", kSystemDelay); }
// The twin's name does not always follow from the button's: Muscular schedules "muscels", Body
// "boddy" and ReproductiveSystem "Reproducion", which keeps its capital.
void LevelManager::Muscular() { click_then("muscels", kSystemDelay); }
void LevelManager::Circulatory() { click_then("circulatory", kSystemDelay); }
void LevelManager::Kidneys() { click_then("kidneys", kSystemDelay); }
void LevelManager::ReproductiveSystem() { click_then("Reproducion", kSystemDelay); }
// Ends in the home scene just as Menu does, but after 0.1 instead of 0.5.
void LevelManager::BackButton() { click_then("getback", kSystemDelay); }

// The twins play no click and add no delay, so calling one directly requests the load at once.
void LevelManager::menu() { engine().load_scene(SceneCatalogue::kHome); }
void LevelManager::boddy() { engine().load_scene(SceneCatalogue::kWholeBody); }
void LevelManager::digestive() { engine().load_scene(SceneCatalogue::kDigestive); }
void LevelManager::heart() { engine().load_scene(SceneCatalogue::kHeart); }
void LevelManager::lungs() { engine().load_scene(SceneCatalogue::kLungs); }
void LevelManager::nervous() { engine().load_scene(SceneCatalogue::kNervous); }
void LevelManager::skeleton() { engine().load_scene(SceneCatalogue::kSkeleton); }
void LevelManager::muscels() { engine().load_scene(SceneCatalogue::kMuscles); }
void LevelManager::circulatory() { engine().load_scene(SceneCatalogue::kCirculation); }
void LevelManager::kidneys() { engine().load_scene(SceneCatalogue::kKidneys); }
void LevelManager::Reproducion() { engine().load_scene(SceneCatalogue::kReproductive); }
void LevelManager::getback() { engine().load_scene(SceneCatalogue::kHome); }

void LevelManager::describe(ScriptRegistry& registry) {
    // Both halves of each pair are registered, since the buttons refer to their twins by name
    // only.
    registry.add<LevelManager>("LevelManager")
        .field("Sound", &LevelManager::Sound)
        .field("ClickSound", &LevelManager::ClickSound)
        .handler("Menu", &LevelManager::Menu)
        .handler("Body", &LevelManager::Body)
        .handler("Digestive", &LevelManager::Digestive)
        .handler("Heart", &LevelManager::Heart)
        .handler("Lungs", &LevelManager::Lungs)
        .handler("Nervous", &LevelManager::Nervous)
        .handler("Skeleton", &LevelManager::Skeleton)
        .handler("Muscular", &LevelManager::Muscular)
        .handler("Circulatory", &LevelManager::Circulatory)
        .handler("Kidneys", &LevelManager::Kidneys)
        .handler("ReproductiveSystem", &LevelManager::ReproductiveSystem)
        .handler("BackButton", &LevelManager::BackButton)
        .handler("MoreGames", &LevelManager::MoreGames)
        .handler("awake", &LevelManager::awake)
        .handler("menu", &LevelManager::menu)
        .handler("boddy", &LevelManager::boddy)
        .handler("digestive", &LevelManager::digestive)
        .handler("heart", &LevelManager::heart)
        .handler("lungs", &LevelManager::lungs)
        .handler("nervous", &LevelManager::nervous)
        .handler("skeleton", &LevelManager::skeleton)
        .handler("muscels", &LevelManager::muscels)
        .handler("circulatory", &LevelManager::circulatory)
        .handler("kidneys", &LevelManager::kidneys)
        .handler("Reproducion", &LevelManager::Reproducion)
        .handler("getback", &LevelManager::getback);
}

}  // namespace soma
