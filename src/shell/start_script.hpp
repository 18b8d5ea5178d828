// startScript: a start button that opens the whole-body scene at once.
#pragma once

#include "platform/engine.hpp"
#include "platform/scene_script.hpp"
#include "shell/scene_catalogue.hpp"

namespace soma {

class startScript : public SceneScript {
public:
    // Loads scene 1 with no click and no delay.
    void StartButton() { engine().load_scene(SceneCatalogue::kWholeBody); }
};

}  // namespace soma
