// Scene: the objects of one loaded scene file, by build index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene_object.hpp"

namespace soma {

struct Scene {
    int index = -1;
    std::string file;  // the file it was loaded from
    std::vector<std::shared_ptr<SceneObject>> roots;

    // The object at `path` ("Canvas/Menu"), or nullptr.
    std::shared_ptr<SceneObject> find(const std::string& path) const;
};

// The object at `path` among `roots`, or nullptr.
std::shared_ptr<SceneObject> find_object(const std::vector<std::shared_ptr<SceneObject>>& roots, const std::string& path);

}  // namespace soma
