// OverviewManager: the system overview screens (and the diseases browser and the
// body-and-description screen) as one script driven by a per-class table: its fields, its
// panel groups, its start rule and its handlers as sequences of screen actions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/assets.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"
#include "platform/sound_source.hpp"
#include "screens/panel_actions.hpp"

namespace soma {

class ScriptRegistry;

// One step of a start rule or a handler.
struct OverviewStep {
    enum class Kind { Show, HideAll, Home, Interstitial };
    Kind kind;
    std::string group;                // Show, HideAll: the group the action walks
    std::vector<std::string> panels;  // Show: the panels chosen
};

// ShowOnly of `panels` over `group`.
inline OverviewStep show(std::string group, std::vector<std::string> panels) {
    return {OverviewStep::Kind::Show, std::move(group), std::move(panels)};
}
// HideAllPanels of `group`.
inline OverviewStep hide_all(std::string group) { return {OverviewStep::Kind::HideAll, std::move(group), {}}; }
// Loads the home scene at once, with no delay.
inline OverviewStep home() { return {OverviewStep::Kind::Home, {}, {}}; }
// ShowInterstitialAd on Admanager::instance (a null reference when there is none).
inline OverviewStep interstitial() { return {OverviewStep::Kind::Interstitial, {}, {}}; }

struct OverviewHandler {
    std::string name;
    bool click;  // plays the click first
    std::vector<OverviewStep> steps;
};

// The group every class has: all its panel fields in declaration order, unless the class
// names its own "all".
inline const std::string kAllPanels = "all";

struct OverviewClass {
    std::string name;
    // Every field in declaration order; `sound` and `clip` name the click pair, the rest are panels.
    std::vector<std::string> fields;
    std::string sound;  // empty: the class has no click
    std::string clip;
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    std::vector<OverviewStep> start;
    std::vector<OverviewHandler> handlers;
};

class OverviewManager : public SceneScript {
public:
    explicit OverviewManager(const OverviewClass& description);

    // The class's start rule.
    void OnSceneStart() override;
    // Runs handler `handler` of the table: the click when it has one, then its steps in order.
    void run_handler(const OverviewHandler& handler);

    // The field slots the registry fills.
    Ref<SceneObject>& panel(size_t index) { return panels_[index]; }
    Ref<SoundSource>& sound() { return sound_; }
    Ref<SoundClip>& click() { return click_; }

    // Describes `description` to the registry as its own class; throws std::logic_error when
    // the table names a field, group or panel it does not have.
    static void describe(ScriptRegistry& registry, const OverviewClass& description);

private:
    void run(const std::vector<OverviewStep>& steps);
    PanelGroup group(const std::string& name);
    Ref<SceneObject>* panel_named(const std::string& name);

    const OverviewClass& description_;
    std::vector<std::string> panel_names_;
    std::vector<Ref<SceneObject>> panels_;
    Ref<SoundSource> sound_;
    Ref<SoundClip> click_;
};

}  // namespace soma
