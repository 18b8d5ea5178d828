/*
 * Keeps the tree of scene objects: a parent shares ownership of its children, while the links back
 * up are plain pointers that the destructor clears. Changes to the tree, to scripts and to active
 * flags advance program-wide counters, which let others notice a change without walking the tree.
 * Look-ups by path scan a short list of children and use the hash index for a long one.
 */
#include "platform/scene_object.hpp"

#include <atomic>

#include "platform/scene_script.hpp"

namespace soma {

namespace {
// The stamp is raised before it is stored, so the first write gets 1 and 0 means no write yet.
std::atomic<std::uint64_t> g_write_stamp{0};
std::atomic<std::uint64_t> g_structure_version{0};
// Below this many children a scan is as quick as a hash and costs no memory.
constexpr size_t kIndexedChildren = 16;
}  // namespace

std::uint64_t SceneObject::structure_version() { return g_structure_version.load(std::memory_order_relaxed); }
std::uint64_t SceneObject::latest_write_stamp() { return g_write_stamp.load(std::memory_order_relaxed); }
void SceneObject::structure_changed() {
    g_structure_version.fetch_add(1, std::memory_order_relaxed);
    note_hook_change();
}

// Children held elsewhere outlive this object, so their pointers to it and its transform must be
// cleared.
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
    note_hook_change();
}

bool SceneObject::active_in_hierarchy() const {
    // Checks `orphaned_` at every level, because only the direct children of a destroyed parent
    // carry the mark, not their descendants.
    for (const SceneObject* node = this; node; node = node->parent_)
        if (!node->active_ || node->orphaned_) return false;
    return true;
}

std::shared_ptr<SceneObject> SceneObject::add_child(std::string name) {
    return adopt_child(std::make_shared<SceneObject>(std::move(name)));
}

std::shared_ptr<SceneObject> SceneObject::adopt_child(std::shared_ptr<SceneObject> child) {
    child->parent_ = this;
    child->transform.parent = &transform;
    children_.push_back(child);
    // The 16th child causes the whole list to be indexed at once; later ones are inserted singly.
    // A refused insert means the name is taken, so the index keeps the first child of that name.
    // Positions stay right because children are only appended.
    if (children_.size() == kIndexedChildren) {
        for (size_t i = 0; i < children_.size(); ++i)
            if (!child_index_.insert(children_[i]->name_, static_cast<std::uint32_t>(i), child_name_at())) duplicate_child_names_ = true;
    } else if (children_.size() > kIndexedChildren) {
        if (!child_index_.insert(child->name_, static_cast<std::uint32_t>(children_.size() - 1), child_name_at()))
            duplicate_child_names_ = true;
    }
    structure_changed();
    return child;
}

// The result points into `children_` and holds only until a child is added.
const std::shared_ptr<SceneObject>* SceneObject::first_child_named(std::string_view name) const {
    if (children_.size() >= kIndexedChildren) {
        auto found = child_index_.find(name, child_name_at());
        return found == ChildIndex::kNone ? nullptr : &children_[found];
    }
    for (const auto& child : children_)
        if (child->name_ == name) return &child;
    return nullptr;
}

std::shared_ptr<SceneObject> SceneObject::find_child(std::string_view relative_path) const {
    auto slash = relative_path.find('/');
    std::string_view head = relative_path.substr(0, slash);
    const std::shared_ptr<SceneObject>* first = first_child_named(head);
    if (!first) return nullptr;
    if (slash == std::string_view::npos) return *first;
    std::string_view rest = relative_path.substr(slash + 1);
    if (auto found = (*first)->find_child(rest)) return found;
    // The duplicate flag is kept only for indexed lists, so a shorter list must be scanned. With
    // two children "Menu" where only the second has "Title", "Menu/Title" finds it there, while
    // plain "Menu" gives the first.
    if (children_.size() >= kIndexedChildren && !duplicate_child_names_) return nullptr;
    // Children of the same name: the first one that has the rest of the path wins.
    for (auto it = first + 1; it != children_.data() + children_.size(); ++it)
        if ((*it)->name_ == head)
            if (auto found = (*it)->find_child(rest)) return found;
    return nullptr;
}

void SceneObject::attach(std::shared_ptr<SceneScript> script) {
    scripts_.push_back(std::move(script));
    structure_changed();
}

void SceneObject::drop_removed_scripts() {
    // The version moves only if a script was really dropped, which spares needless rebuilds of
    // lists derived from the tree.
    if (std::erase_if(scripts_, [](const auto& script) { return script->removed(); }) > 0) structure_changed();
}

}  // namespace soma
