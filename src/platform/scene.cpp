/*
 * Finds scene objects by slash-separated path and keeps the list of root objects. Scene::find goes
 * through a name index that is built on first need, extended by add_root and discarded by
 * take_root. The index is only a shortcut: since roots can also change without it, each hit is
 * checked against the list, and find_object's scan in scene order settles the doubtful cases.
 */
#include "platform/scene.hpp"

namespace soma {

namespace {

// The object at `rest` under `root` (empty `rest` with no slash: the root itself).
std::shared_ptr<SceneObject> resolve(const std::shared_ptr<SceneObject>& root, bool has_rest, std::string_view rest) {
    return has_rest ? root->find_child(rest) : root;
}

}  // namespace

// For "A/B/C" the head is "A" and the rest "B/C". A root with the right name but no such child
// does not end the search, as a later root may share the name.
std::shared_ptr<SceneObject> find_object(const std::vector<std::shared_ptr<SceneObject>>& roots, std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    bool has_rest = slash != std::string_view::npos;
    std::string_view rest = has_rest ? path.substr(slash + 1) : std::string_view();
    for (const auto& root : roots) {
        if (root->name() != head) continue;
        if (auto found = resolve(root, has_rest, rest)) return found;
    }
    return nullptr;
}

void Scene::add_root(std::shared_ptr<SceneObject> root) {
    roots.push_back(std::move(root));
    // emplace keeps the first root of a name, as the scan would, and its refusal reveals the
    // duplicate. An invalid index is left alone because find rebuilds it.
    if (root_index_valid_ && !root_index_.emplace(roots.back()->name(), roots.size() - 1).second) duplicate_root_names_ = true;
    SceneObject::structure_changed();
}

std::shared_ptr<SceneObject> Scene::take_root(const SceneObject& root) {
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != &root) continue;
        auto taken = std::move(*it);
        roots.erase(it);
        // Erasing shifts the positions of later roots, so the stored indices no longer hold.
        root_index_valid_ = false;
        SceneObject::structure_changed();
        return taken;
    }
    return nullptr;
}

std::shared_ptr<SceneObject> Scene::find(std::string_view path) const {
    if (!root_index_valid_ || root_index_.size() > roots.size()) {
        root_index_.clear();
        duplicate_root_names_ = false;
        for (size_t i = 0; i < roots.size(); ++i)
            if (!root_index_.emplace(roots[i]->name(), i).second) duplicate_root_names_ = true;
        root_index_valid_ = true;
    }
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    auto found = root_index_.find(head);
    // A root pushed past add_root, or roots sharing a name: the plain scan decides.
    if (found == root_index_.end() || found->second >= roots.size() || roots[found->second]->name() != head)
        return find_object(roots, path);
    bool has_rest = slash != std::string_view::npos;
    if (auto object = resolve(roots[found->second], has_rest, has_rest ? path.substr(slash + 1) : std::string_view()))
        return object;
    return duplicate_root_names_ ? find_object(roots, path) : nullptr;
}

}  // namespace soma
