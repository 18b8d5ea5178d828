// DescriptionStepper: Previous and Next controls that read a selector's descriptions in the
// order of its numbered buttons, by pressing the neighbouring button's own handlers.
#pragma once

#include <optional>

#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class DescriptionStepper : public SceneScript {
public:
    // The panel whose children are the selector's numbered buttons, in reading order.
    Ref<SceneObject> Buttons;
    // The two controls; each is hidden where it would do nothing (no wrap at either end).
    Ref<SceneObject> PreviousButton;
    Ref<SceneObject> NextButton;

    // Presses the button after the one whose description is shown (the first when none is).
    void Next();
    // Presses the button before the one whose description is shown; nothing at the first.
    void Previous();
    // Hides the control that would do nothing, so the learner sees where the sequence ends.
    void OnLateFrame() override;

    // Index among Buttons' children of the button whose description is on show, if any.
    std::optional<int> current() const;

    static void describe(ScriptRegistry& registry);

private:
    // Calls every handler bound to button `index`, as a tap on it would.
    void press(int index);
    int button_count() const;
};

}  // namespace soma
