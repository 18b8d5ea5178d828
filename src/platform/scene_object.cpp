#include "platform/scene_object.hpp"

#include <atomic>

#include "platform/scene_script.hpp"

namespace soma {

namespace {
std::atomic<std::uint64_t> g_write_stamp{0};
}

SceneObject::~SceneObject() {
    for (const auto& child : children_) {
        child->parent_ = nullptr;
        child->transform.parent = nullptr;
        child->orphaned_ = true;
    }
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void SceneObject::set_active(bool active) {
    active_ = active;
    ++active_writes_;
    last_write_stamp_ = ++g_write_stamp;
}

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* node = this; node; node = node->parent_)
        if (!node->active_ || node->orphaned_) return false;
    return true;
}

std::shared_ptr<SceneObject> SceneObject::add_child(std::string name) {
    auto child = std::make_shared<SceneObject>(std::move(name));
    child->parent_ = this;
    child->transform.parent = &transform;
    children_.push_back(child);
    return child;
}

std::shared_ptr<SceneObject> SceneObject::find_child(const std::string& relative_path) const {
    auto slash = relative_path.find('/');
    std::string head = relative_path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string::npos) return child;
        if (auto found = child->find_child(relative_path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneObject::attach(std::shared_ptr<SceneScript> script) { scripts_.push_back(std::move(script)); }

void SceneObject::drop_removed_scripts() {
    std::erase_if(scripts_, [](const auto& script) { return script->removed(); });
}

}  // namespace soma
