// TouchPad1: on the model; zooms the main camera with a pinch and turns the model when the
// pointer drags on it. A pinch frame switches the drag off (factor 0, collider disabled).
#pragma once

#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class TouchPad1 : public SceneScript {
public:
    float perspectiveZoomSpeed = 0.5f;  // degrees of field of view per pixel of pinch
    float orthoZoomSpeed = 0.5f;        // units of orthographic size per pixel of pinch and second
    float rotSpeed = 0.0f;              // drag rotation factor; rewritten every frame (0 or 5)

    // Looks up the object tagged "Model" once; none leaves the reference empty.
    void OnSceneStart() override;
    // Two touches: factor 0, model collider off, zoom the main camera (size 0.5 to 6, field of
    // view 17 to 60). Any other count: model collider on, factor 5.
    void OnFrame() override;
    // Turns this object by -"Mouse X" x factor degrees about world up, then by "Mouse Y" x factor
    // degrees about world right, both through its own position.
    void OnPointerDrag() override;

    // The object found at start (private to the script; read by tests).
    const Ref<SceneObject>& model() const { return Model; }

    static void describe(ScriptRegistry& registry);

private:
    Ref<SceneObject> Model;
};

}  // namespace soma
