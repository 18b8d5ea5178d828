// ExampleClass: a sample image button and text button that log their clicks.
#pragma once

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class ExampleClass : public SceneScript {
public:
    Ref<ImageAsset> btnTexture;  // image of the image button

    // Without an image: one error line per pass and no buttons. Otherwise the image button
    // (0, 0, 100 x 100) and the text button (10, 70, 50 x 30), one info line per click.
    void OnImmediateGui() override;

    static void describe(ScriptRegistry& registry);
};

}  // namespace soma
