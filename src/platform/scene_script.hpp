// SceneScript: the base of every application script. Attached to one SceneObject, it
// receives the lifecycle hooks and exposes handlers that buttons call by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace soma {

class Engine;
class SceneObject;
struct ClassInfo;
class DebugLog;

// The per-frame hooks a script class overrides, so that a frame's passes walk only the
// scripts that do something in them.
enum ScriptHook : std::uint8_t {
    kHookFrame = 1,
    kHookLateFrame = 2,
    kHookImmediateGui = 4,
    kEveryHook = kHookFrame | kHookLateFrame | kHookImmediateGui,
};

class SceneScript : public std::enable_shared_from_this<SceneScript> {
public:
    virtual ~SceneScript() = default;

    // Lifecycle hooks, in the order the engine runs them (see docs/architecture.md).
    // Once, when the script's object is active for the first time; before any OnSceneStart.
    virtual void OnSceneLoad() {}
    // Once, after OnSceneLoad, before the first frame the object is active.
    virtual void OnSceneStart() {}
    // Every frame while the object is active.
    virtual void OnFrame() {}
    // Every frame after all OnFrame calls.
    virtual void OnLateFrame() {}
    // Every immediate-mode GUI pass (one per GUI event, then a repaint) while active.
    virtual void OnImmediateGui() {}
    // Every frame of a pointer drag that began on this object's enabled box collider.
    virtual void OnPointerDrag() {}

    // The object that carries the script.
    SceneObject& object() const { return *object_; }
    Engine& engine() const { return *engine_; }
    // The registered class name ("LevelManager").
    const std::string& class_name() const;
    const ClassInfo& class_info() const { return *class_info_; }

    // Removes this script from its object; it gets no hook or handler from now on.
    void remove_self();
    // Counts every remove_self of any script, so the engine drops removed ones only when needed.
    static std::uint64_t removals();
    bool removed() const { return removed_; }
    bool started() const { return started_; }

protected:
    // Runs the handler named `method` of this same instance once, `delay` seconds of frame
    // time from now. Dropped if the script goes first; an unknown name is an error line.
    void CallLater(std::string_view method, double delay);
    DebugLog& log() const;

private:
    friend class Engine;
    friend class ScriptRegistry;
    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    const ClassInfo* class_info_ = nullptr;
    bool loaded_ = false;
    bool started_ = false;
    bool removed_ = false;
    // The per-frame hooks its class overrides (ScriptHook bits); every hook when not known.
    std::uint8_t hooks_ = kEveryHook;
};

// The per-frame hooks that class T (or a base of it below SceneScript) overrides.
template <class T>
constexpr std::uint8_t overridden_hooks() {
    using Plain = void (SceneScript::*)();
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::OnFrame), Plain>) hooks |= kHookFrame;
    if (!std::is_same_v<decltype(&T::OnLateFrame), Plain>) hooks |= kHookLateFrame;
    if (!std::is_same_v<decltype(&T::OnImmediateGui), Plain>) hooks |= kHookImmediateGui;
    return hooks;
}

}  // namespace soma
