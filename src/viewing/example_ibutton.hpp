// ExampleIbutton: a sample button with a text and an image; a click does nothing.
#pragma once

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class ExampleIbutton : public SceneScript {
public:
    Ref<ImageAsset> icon;  // image beside the button's text

    // Draws "Click me" with `icon` at (0, 0, 100 x 20) and ignores its clicks.
    void OnImmediateGui() override;

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
