#include "organs/description_stepper.hpp"

#include <algorithm>

#include "organs/detail_selector.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {

// The description panel a button's binding shows, or nullptr when it shows none (a binding
// to something other than a selector, a handler that only hides, an empty panel field).
const SceneObject* shown_by(const TapBinding& binding) {
    auto script = binding.script.lock();
    auto* selector = dynamic_cast<DetailSelector*>(script.get());
    if (!selector || selector->removed()) return nullptr;
    const auto& handlers = selector->table().handlers;
    auto handler = std::find_if(handlers.begin(), handlers.end(), [&](const SelectorHandler& h) { return h.name == binding.handler; });
    if (handler == handlers.end() || !handler->shows) return nullptr;
    return selector->panels[*handler->shows].try_get();
}

}  // namespace

int DescriptionStepper::button_count() const { return static_cast<int>(Buttons->children().size()); }

std::optional<int> DescriptionStepper::current() const {
    const auto& buttons = Buttons->children();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]->ui) continue;
        for (const auto& binding : buttons[i]->ui->on_tap) {
            const SceneObject* panel = shown_by(binding);
            if (panel && panel->active_self()) return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void DescriptionStepper::press(int index) {
    const auto& button = Buttons->children()[index];
    if (!button->ui) return;
    // A copy: a handler may change what the button holds.
    const auto bindings = button->ui->on_tap;
    for (const auto& binding : bindings)
        if (auto script = binding.script.lock(); script && !script->removed()) engine().call_handler(*script, binding.handler);
}

void DescriptionStepper::Next() {
    const auto shown = current();
    const int next = shown ? *shown + 1 : 0;
    if (next < button_count()) press(next);
}

void DescriptionStepper::Previous() {
    const auto shown = current();
    if (shown && *shown > 0) press(*shown - 1);
}

void DescriptionStepper::OnLateFrame() {
    // A stepper missing a reference (the lint names it) says so when pressed, not every frame.
    if (!alive(Buttons) || !alive(PreviousButton) || !alive(NextButton)) return;
    const auto shown = current();
    const bool has_previous = shown && *shown > 0;
    const bool has_next = (shown ? *shown + 1 : 0) < button_count();
    if (PreviousButton->active_self() != has_previous) PreviousButton->set_active(has_previous);
    if (NextButton->active_self() != has_next) NextButton->set_active(has_next);
}

void DescriptionStepper::describe(ScriptRegistry& registry) {
    registry.add<DescriptionStepper>("DescriptionStepper")
        .field("Buttons", &DescriptionStepper::Buttons)
        .field("PreviousButton", &DescriptionStepper::PreviousButton)
        .field("NextButton", &DescriptionStepper::NextButton)
        .handler("Previous", &DescriptionStepper::Previous)
        .handler("Next", &DescriptionStepper::Next);
}

}  // namespace soma
