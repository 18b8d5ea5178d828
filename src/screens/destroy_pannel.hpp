// DestroyPannel: a button that hides one panel (it is hidden, not destroyed).
#pragma once

#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class DestroyPannel : public SceneScript {
public:
    Ref<SceneObject> Pannel;

    // Sets Pannel off.
    void DestryPannel() { Pannel->set_active(false); }
};

}  // namespace soma
