// Box collider component: an axis-aligned box in the object's own space, hit-tested by pointer drags.
#pragma once

#include <glm/glm.hpp>

namespace soma {

struct BoxCollider {
    bool enabled = true;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

}  // namespace soma
