// Share: the app's static entry points into Java: the app's own plugin (initialise, show and
// hide its ads, share) and the ad network's wrapper (an interstitial and an app wall). They
// go through the process-wide Java bridge; nothing inside the app calls them, and each is
// also a handler that a button can name. An instance has no fields and no behaviour.
#pragma once

#include <string>

#include "platform/java_bridge.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class Share : public SceneScript {
public:
    // The plugin's class, as the last initialise bound it; empty before.
    static inline JavaClass pluginClass;
    // The plugin object that the last initialise fetched; empty before.
    static inline JavaObject jObject;

    // Binds the plugin class, fetches its `instance` and initialises its ads with the ad
    // account identifier. Throws SettingsError, JavaError.
    static void InitializeAds();
    // The same as InitializeAds.
    static void InitializeAdmob();
    // Shows the plugin's ads; throws NullReference before any initialise.
    static void DisplayAdmob();
    // Hides the plugin's ads, then its other network's; throws NullReference before any
    // initialise, and when the first hide throws the second is not called.
    static void HideAllAds();
    // Shares the app through a freshly fetched plugin object; leaves the static fields alone.
    static void share();
    // Loads the ad network's interstitial through a wrapper of its own, released afterwards
    // (also when loading throws).
    static void leadBoltInstertitial();
    // The same with the app wall's section.
    static void leadBoltWall();

    // Empties pluginClass and jObject again, as a new run of the app finds them.
    static void reset_handles();

    static void describe(ScriptRegistry& registry);

private:
    static void initialize();
    static void load_wrapper_ad(const std::string& section_id);
};

}  // namespace soma
