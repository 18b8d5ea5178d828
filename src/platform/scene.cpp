#include "platform/scene.hpp"

namespace soma {

std::shared_ptr<SceneObject> find_object(const std::vector<std::shared_ptr<SceneObject>>& roots, const std::string& path) {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name() != head) continue;
        if (slash == std::string::npos) return root;
        if (auto found = root->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::shared_ptr<SceneObject> Scene::find(const std::string& path) const { return find_object(roots, path); }

}  // namespace soma
