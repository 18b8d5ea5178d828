#include "platform/pointer_pick.hpp"

#include "platform/engine.hpp"

namespace soma {

std::shared_ptr<SceneObject> main_camera_object(const Engine& engine) {
    for (const auto& object : engine.all_objects())
        if (object->tag == "MainCamera" && object->camera && object->camera->enabled && object->active_in_hierarchy())
            return object;
    return nullptr;
}

std::shared_ptr<SceneObject> pick_collider(const Engine&, glm::vec2) {
    return nullptr;  // the ray test comes with the viewing controls
}

}  // namespace soma
