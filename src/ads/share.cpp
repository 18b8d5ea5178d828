/*
 * Forwards static calls to Java along two paths. The plugin path keeps its class and object in
 * static fields: initialize fills them, and showing or hiding ads needs them, while share fetches
 * an object of its own. The wrapper path builds a new Java object for each ad and releases it
 * before returning. Identifiers come from the checked share settings.
 */
#include "ads/share.hpp"

#include "ads/share_settings.hpp"
#include "platform/ref.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {
constexpr const char* kPluginClass = "com.morvane.harbor.signal.relay.Plugins";
// The class that holds the running activity, and the ad network's wrapper.
constexpr const char* kHostClass = "soma.host.AppHost";
constexpr const char* kWrapperClass = "soma.adnet.AdNetworkWrapper";

// Turns a call made before initialize, or after reset_handles, into a NullReference that names the
// field.
JavaObject plugin_object() {
    if (Share::jObject.empty()) throw NullReference("field 'jObject': reference is not assigned");
    return Share::jObject;
}
}  // namespace

void Share::initialize() {
    // Read first, so that a bad settings file throws before Java is called or a static field
    // changes. A failure in the last call leaves both fields set.
    const ShareSettings& settings = share_settings();
    JavaBridge& java = java_bridge();
    pluginClass = java.bind_class(kPluginClass);
    jObject = java.call_static(pluginClass, "instance");
    java.call(jObject, "initializeAdMob", {settings.ad_account_id});
}

void Share::InitializeAds() { initialize(); }
void Share::InitializeAdmob() { initialize(); }

void Share::DisplayAdmob() { java_bridge().call(plugin_object(), "showAdMob"); }

void Share::HideAllAds() {
    // Fetched once ahead of both calls, so an unassigned object throws before anything is hidden.
    JavaObject plugin = plugin_object();
    java_bridge().call(plugin, "hideAdMob");
    java_bridge().call(plugin, "hideInMobi");
}

void Share::share() {
    JavaBridge& java = java_bridge();
    JavaClass plugins = java.bind_class(kPluginClass);
    java.call(java.call_static(plugins, "instance"), "ShareOnClick");
}

void Share::load_wrapper_ad(const std::string& section_id) {
    JavaBridge& java = java_bridge();
    JavaClass host = java.bind_class(kHostClass);
    JavaObject activity = java.get_static_field(host, "currentActivity");
    // Stays outside the try block: when construction throws there is no wrapper to release.
    JavaObject wrapper = java.construct(kWrapperClass, {activity});
    // The one guarded step: the wrapper goes whether loadAd returns or throws.
    try {
        java.call(wrapper, "loadAd", {section_id});
    } catch (...) {
        java.release(wrapper);
        throw;
    }
    java.release(wrapper);
}

void Share::leadBoltInstertitial() {
    // A copy, because the settings live in a cache that use_share_settings_file replaces.
    std::string section = share_settings().interstitial_section_id;
    load_wrapper_ad(section);
}

void Share::leadBoltWall() {
    std::string section = share_settings().wall_section_id;
    load_wrapper_ad(section);
}

void Share::reset_handles() {
    pluginClass = {};
    jObject = {};
}

void Share::describe(ScriptRegistry& registry) {
    // Adapts a static function to the registry's handler form, which passes an instance; the
    // instance is ignored.
    auto entry = [](void (*operation)()) { return std::function<void(Share&)>([operation](Share&) { operation(); }); };
    registry.add<Share>("Share")
        .handler("InitializeAds", entry(&Share::InitializeAds))
        .handler("InitializeAdmob", entry(&Share::InitializeAdmob))
        .handler("DisplayAdmob", entry(&Share::DisplayAdmob))
        .handler("HideAllAds", entry(&Share::HideAllAds))
        .handler("share", entry(&Share::share))
        .handler("leadBoltInstertitial", entry(&Share::leadBoltInstertitial))
        .handler("leadBoltWall", entry(&Share::leadBoltWall));
}

}  // namespace soma
