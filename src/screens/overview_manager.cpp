/*
 * Turns overview tables into registered script classes and carries out their steps at run time.
 * Registration comes first: describe rejects a table with bad names, then gives the registry a
 * factory, a slot accessor per field and a callback per handler. After that OnSceneStart and
 * run_handler both feed run, which resolves group and panel names to slots in panels_. Instances
 * and callbacks refer to the table instead of copying it, so the table must outlive them all.
 */
#include "screens/overview_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "ads/admanager.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"
#include "shell/scene_catalogue.hpp"

namespace soma {

namespace {

// Keeps declaration order with the click pair left out; a name's position here is its slot in
// panels_. Fields a, s, b with s as the sound give a slot 0 and b slot 1.
std::vector<std::string> panel_fields(const OverviewClass& c) {
    std::vector<std::string> names;
    for (const auto& field : c.fields)
        if (field != c.sound && field != c.clip) names.push_back(field);
    return names;
}

// Returns a pointer into the table, or null when the class names no such group; the first match
// wins if a name is repeated.
const std::vector<std::string>* group_names(const OverviewClass& c, const std::string& name) {
    for (const auto& [group, panels] : c.groups)
        if (group == name) return &panels;
    return nullptr;
}

// A typo in a table is a programming error: it fails at registration, not on a tap.
void check(const OverviewClass& c) {
    auto panels = panel_fields(c);
    auto fail = [&](const std::string& what) { throw std::logic_error(c.name + ": " + what); };
    auto check_panel = [&](const std::string& name) {
        if (std::find(panels.begin(), panels.end(), name) == panels.end()) fail("no panel field '" + name + "'");
    };
    for (const auto& [group, members] : c.groups)
        for (const auto& name : members) check_panel(name);
    auto check_steps = [&](const std::vector<OverviewStep>& steps) {
        for (const auto& step : steps) {
            // The other kinds carry no names to check.
            if (step.kind != OverviewStep::Kind::Show && step.kind != OverviewStep::Kind::HideAll) continue;
            if (step.group != kAllPanels && !group_names(c, step.group)) fail("no group '" + step.group + "'");
            for (const auto& name : step.panels) check_panel(name);
        }
    };
    check_steps(c.start);
    for (const auto& handler : c.handlers) {
        check_steps(handler.steps);
        if (handler.click && c.sound.empty()) fail(handler.name + " clicks, but the class has no click");
    }
}

}  // namespace

// panels_ takes its size from panel_names_, so panel_names_ must stay declared before it. The
// vector is not resized afterwards, which keeps the slot addresses handed out by panel_named
// valid.
OverviewManager::OverviewManager(const OverviewClass& description)
    : description_(description), panel_names_(panel_fields(description)), panels_(panel_names_.size()) {}

void OverviewManager::OnSceneStart() { run(description_.start); }

void OverviewManager::run_handler(const OverviewHandler& handler) {
    // An empty sound or clip throws here, before any step has run.
    if (handler.click) PlayClick(*this, sound_, click_);
    run(handler.steps);
}

void OverviewManager::run(const std::vector<OverviewStep>& steps) {
    for (const auto& step : steps) {
        switch (step.kind) {
            case OverviewStep::Kind::Show: {
                std::vector<const Ref<SceneObject>*> chosen;
                for (const auto& name : step.panels) chosen.push_back(panel_named(name));
                ShowOnly(group(step.group), chosen);
                break;
            }
            case OverviewStep::Kind::HideAll: HideAllPanels(group(step.group)); break;
            case OverviewStep::Kind::Home: engine().load_scene(SceneCatalogue::kHome); break;
            case OverviewStep::Kind::Interstitial: Admanager::instance->ShowInterstitialAd(); break;
        }
    }
}

PanelGroup OverviewManager::group(const std::string& name) {
    PanelGroup members;
    const auto* names = group_names(description_, name);
    // Null means the class has no group of that name. Once check has passed, that happens only for
    // kAllPanels, so the fallback is every panel.
    for (const auto& panel : names ? *names : panel_names_) members.push_back(panel_named(panel));
    return members;
}

Ref<SceneObject>* OverviewManager::panel_named(const std::string& name) {
    // Relies on check having accepted the name: an unknown one would index one past the last slot.
    auto found = std::find(panel_names_.begin(), panel_names_.end(), name);
    return &panels_[static_cast<size_t>(found - panel_names_.begin())];
}

void OverviewManager::describe(ScriptRegistry& registry, const OverviewClass& description) {
    check(description);
    auto builder = registry.add<OverviewManager>(description.name, [&description] { return std::make_shared<OverviewManager>(description); });
    size_t next_panel = 0;
    for (const auto& field : description.fields) {
        if (field == description.sound) {
            builder.field<Ref<SoundSource>>(field, [](OverviewManager& m) -> Ref<SoundSource>& { return m.sound(); });
        } else if (field == description.clip) {
            builder.field<Ref<SoundClip>>(field, [](OverviewManager& m) -> Ref<SoundClip>& { return m.click(); });
        } else {
            // Advances for panels only, so the numbering agrees with panel_fields; captured by
            // value because each accessor needs its own index.
            size_t index = next_panel++;
            builder.field<Ref<SceneObject>>(field, [index](OverviewManager& m) -> Ref<SceneObject>& { return m.panel(index); });
        }
    }
    // The callback refers to the table's own handler entry, so the handlers must not be moved or
    // reallocated after registration.
    for (const auto& handler : description.handlers)
        builder.handler(handler.name, std::function<void(OverviewManager&)>([&handler](OverviewManager& m) { m.run_handler(handler); }));
}

}  // namespace soma
