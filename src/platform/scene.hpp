// Scene: the objects of one loaded scene file, by build index.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene_object.hpp"

namespace soma {

struct Scene {
    int index = -1;
    std::string file;  // the file it was loaded from
    // The root objects, in file order. Change them through add_root and take_root.
    std::vector<std::shared_ptr<SceneObject>> roots;
    // The objects whose mesh is a model of named parts, in file order (listed at load, so the
    // part view need not walk the scene every frame).
    std::vector<std::weak_ptr<SceneObject>> part_models;

    // Appends `root` to the roots.
    void add_root(std::shared_ptr<SceneObject> root);
    // Removes `root` from the roots and returns it (nullptr when it is not one of them).
    std::shared_ptr<SceneObject> take_root(const SceneObject& root);

    // The object at `path` ("Canvas/Menu"), or nullptr: a hash look-up a step.
    std::shared_ptr<SceneObject> find(std::string_view path) const;

private:
    // First root of each name, by position in roots; rebuilt when the roots changed.
    mutable std::unordered_map<std::string_view, size_t> root_index_;
    mutable bool root_index_valid_ = false;
    mutable bool duplicate_root_names_ = false;
};

// The object at `path` among `roots`, or nullptr.
std::shared_ptr<SceneObject> find_object(const std::vector<std::shared_ptr<SceneObject>>& roots, std::string_view path);

}  // namespace soma
