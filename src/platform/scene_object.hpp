// SceneObject: a node of the loaded scene with an active flag, a tag, a transform,
// components and scripts. Owned by the engine; scripts hold Refs to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.hpp"
#include "platform/box_collider.hpp"
#include "platform/camera.hpp"
#include "platform/mesh.hpp"
#include "platform/scene_object_index.hpp"
#include "platform/sound_source.hpp"
#include "platform/transform.hpp"
#include "platform/ui_element.hpp"

namespace soma {

class SceneScript;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(std::string name) : name_(std::move(name)) {}
    // Children that something else still holds are cut loose: they are no longer part of a scene.
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    // The path from its root, "Canvas/Heart/Menu".
    std::string path() const;

    // The object's own flag.
    bool active_self() const { return active_; }
    // Sets the own flag; every call counts as a write, also when the value is unchanged.
    void set_active(bool active);
    // Sets the flag as a scene file saved it, without counting a write.
    void load_active(bool active) { active_ = active; }
    // Active with all its ancestors, and still in a scene: visible and taking input.
    bool active_in_hierarchy() const;
    // Its parent was destroyed while the object itself was still held.
    bool orphaned() const { return orphaned_; }
    // How often set_active was called, and a global stamp of the last call (for ordering tests).
    int active_writes() const { return active_writes_; }
    std::uint64_t last_write_stamp() const { return last_write_stamp_; }

    std::string tag;
    Transform transform;

    SceneObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    // Adds a new child at the end; returns it.
    std::shared_ptr<SceneObject> add_child(std::string name);
    // Makes `child`, which has no parent, the last child; returns it.
    std::shared_ptr<SceneObject> adopt_child(std::shared_ptr<SceneObject> child);
    // Names an object that has no parent yet and is no scene's root (a loader learns the name
    // after the object's contents); a name never changes once the object is placed.
    void name_unplaced(std::string name) { name_ = std::move(name); }
    // The descendant at a relative path ("Menu/Title"), or nullptr. Each step is a hash
    // look-up once an object has many children, so binding a whole scene stays linear.
    std::shared_ptr<SceneObject> find_child(std::string_view relative_path) const;

    // Components; null when the object has none of that kind.
    std::shared_ptr<Camera> camera;
    std::shared_ptr<BoxCollider> box_collider;
    std::shared_ptr<Animation> animation;
    std::shared_ptr<SoundSource> sound_source;
    std::shared_ptr<UiElement> ui;
    std::shared_ptr<Mesh> mesh;

    // Scripts attached, in the order the scene lists them (removed ones are dropped at frame end).
    const std::vector<std::shared_ptr<SceneScript>>& scripts() const { return scripts_; }
    void attach(std::shared_ptr<SceneScript> script);
    // Makes room for `count` scripts in all, so that attaching them allocates nothing.
    void reserve_scripts(std::size_t count) { scripts_.reserve(count); }
    // Drops scripts marked removed.
    void drop_removed_scripts();

    // Marked to outlive scene loads (applies to the object's root).
    bool survives_loads = false;

    // Bumped whenever any object gains a child or a script or drops scripts, so that lists
    // derived from the tree (the engine's script list) know when to rebuild.
    static std::uint64_t structure_version();
    static void structure_changed();
    // The stamp of the latest set_active on any object (0 before the first).
    static std::uint64_t latest_write_stamp();
    // Counts every change that can decide whether a script takes per-frame hooks: an active
    // write, a change of the tree, a script removed or started. Cheap to read every step.
    static std::uint64_t hook_changes() { return hook_changes_.load(std::memory_order_relaxed); }
    static void note_hook_change() { hook_changes_.fetch_add(1, std::memory_order_relaxed); }

private:
    // The first child named `name`, or nullptr.
    const std::shared_ptr<SceneObject>* first_child_named(std::string_view name) const;


    std::string name_;
    bool active_ = true;
    int active_writes_ = 0;
    std::uint64_t last_write_stamp_ = 0;
    SceneObject* parent_ = nullptr;
    bool orphaned_ = false;
    std::vector<std::shared_ptr<SceneObject>> children_;
    // First child of each name, by position in children_; built once there are enough
    // children for a scan to cost more than a hash. Names never change, so views stay valid.
    ChildIndex child_index_;
    auto child_name_at() const {
        return [this](std::uint32_t position) -> std::string_view { return children_[position]->name_; };
    }
    bool duplicate_child_names_ = false;
    std::vector<std::shared_ptr<SceneScript>> scripts_;
    static inline std::atomic<std::uint64_t> hook_changes_{0};
};

// Calls `visit` on `root` and every descendant, parents before children.
template <class F>
void for_each_object(const std::shared_ptr<SceneObject>& root, F&& visit) {
    visit(root);
    for (const auto& child : root->children()) for_each_object(child, visit);
}

}  // namespace soma
