// Reaching a component a script takes for granted: a missing one is a null reference,
// reported by the engine's guard like an empty field.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ref.hpp"
#include "platform/scene_object.hpp"

namespace soma {

// The component `slot` of `owner`; throws NullReference naming the object and `kind`
// ("camera", "box collider", "animation") when the object has none.
template <class C>
C& required(const std::shared_ptr<C>& slot, const SceneObject& owner, std::string_view kind) {
    if (!slot) throw NullReference("object '" + owner.path() + "' has no " + std::string(kind) + " component");
    return *slot;
}

}  // namespace soma
