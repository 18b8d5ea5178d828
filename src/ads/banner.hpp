// Banner: a script without fields or behaviour.
#pragma once

#include "platform/scene_script.hpp"

namespace soma {

class Banner : public SceneScript {
public:
    // An ordinary empty method that nothing calls.
    void awake() {}
};

}  // namespace soma
