// SceneScript: the base of every application script. Attached to one SceneObject, it
// receives the lifecycle hooks and exposes handlers that buttons call by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace soma {

class Engine;
class SceneObject;
struct ClassInfo;
class DebugLog;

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
    void remove_self() { removed_ = true; }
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
};

}  // namespace soma
