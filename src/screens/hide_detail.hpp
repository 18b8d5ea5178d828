// HideDetail: a button that hides one detail screen.
#pragma once

#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class HideDetail : public SceneScript {
public:
    Ref<SceneObject> Detail;

    // Sets Detail off.
    void Hide_Detail() { Detail->set_active(false); }
};

}  // namespace soma
