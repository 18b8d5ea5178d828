// LevelManager: the navigation buttons. Each capitalised button handler plays the click and
// schedules its lower-case twin by name; the twin loads the scene.
#pragma once

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_script.hpp"
#include "platform/sound_source.hpp"

namespace soma {

class ScriptRegistry;

class LevelManager : public SceneScript {
public:
    Ref<SoundSource> Sound;
    Ref<SoundClip> ClickSound;

    // Button handlers: click, then the twin after its delay.
    void Menu();
    void Body();
    void Digestive();
    void Heart();
    void Lungs();
    void Nervous();
    void Skeleton();
    void Muscular();
    void Circulatory();
    void Kidneys();
    void ReproductiveSystem();
    void BackButton();
    // Does nothing.
    void MoreGames() {}
    // An ordinary empty method that nothing calls.
    void awake() {}

    // Twins: each loads its scene at once.
    void menu();
    void boddy();
    void digestive();
    void heart();
    void lungs();
    void nervous();
    void skeleton();
    void muscels();
    void circulatory();
    void kidneys();
    void Reproducion();
    void getback();

    static void describe(ScriptRegistry& registry);

private:
    void click_then(const char* twin, double delay);
};

}  // namespace soma
