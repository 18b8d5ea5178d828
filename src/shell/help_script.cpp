/*
 * Walks the user through three help steps by switching panels. The handlers keep no step counter:
 * the panels' active flags are the only state, and each button moves to a fixed step.
 */
#include "shell/help_script.hpp"

#include "platform/script_registry.hpp"
#include "screens/panel_actions.hpp"

namespace soma {

void HelpScript::HelpButton() {
    PlayClick(*this, Sound, ButtonClick);
    // Reached only if the click did not throw, so an empty sound or clip leaves the help closed.
    HelpPAnnel->set_active(true);
    Step1Pannel->set_active(true);
}

void HelpScript::Step1NextButton() {
    PlayClick(*this, Sound, ButtonClick);
    // Sets all three steps, so the result is the same whichever was showing.
    ShowOnly({&Step1Pannel, &Step2Pannel, &Step3Pannel}, {&Step2Pannel});
}

void HelpScript::Step2NextButton() {
    PlayClick(*this, Sound, ButtonClick);
    ShowOnly({&Step1Pannel, &Step2Pannel, &Step3Pannel}, {&Step3Pannel});
}

void HelpScript::Step3NextButton() {
    PlayClick(*this, Sound, ButtonClick);
    HelpPAnnel->set_active(false);
    // HelpButton turns on step 1 without clearing the others, so step 3 left on would show beside
    // it at the next opening.
    Step3Pannel->set_active(false);
}

void HelpScript::describe(ScriptRegistry& registry) {
    registry.add<HelpScript>("HelpScript")
        .field("HelpPAnnel", &HelpScript::HelpPAnnel)
        .field("Step1Pannel", &HelpScript::Step1Pannel)
        .field("Step2Pannel", &HelpScript::Step2Pannel)
        .field("Step3Pannel", &HelpScript::Step3Pannel)
        .field("Sound", &HelpScript::Sound)
        .field("ButtonClick", &HelpScript::ButtonClick)
        .handler("HelpButton", &HelpScript::HelpButton)
        .handler("Step1NextButton", &HelpScript::Step1NextButton)
        .handler("Step2NextButton", &HelpScript::Step2NextButton)
        .handler("Step3NextButton", &HelpScript::Step3NextButton);
}

}  // namespace soma
