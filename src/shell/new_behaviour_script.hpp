// NewBehaviourScript: the launcher grid, drawn in immediate mode: nine image buttons that load
// a body system's scene each, and a wide button below them that ends the application; each
// carries its name from the string table, so the name follows the learner's language.
#pragma once

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class NewBehaviourScript : public SceneScript {
public:
    // Written at information level once per button drawn: ten times a pass.
    static constexpr const char* kMarkerLine = "Launcher grid: button drawn";
    // Written at error level, once a pass, when `icon` is empty or its image is gone.
    static constexpr const char* kNoIconLine = "Add a texture on the inspector first";

    Ref<ImageAsset> icon, icon1, icon2, icon3, icon4, icon5, icon6, icon7, icon8, icon9, icon10;

    // Draws the grid and the quit button; a press requests its load (or the quit) and the
    // pass goes on. Draws nothing when `icon` is not live.
    void OnImmediateGui() override;

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
