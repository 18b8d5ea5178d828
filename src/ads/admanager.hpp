// Admanager: the one ad manager of a run. It keeps a banner at the bottom of the screen, keeps
// an interstitial loading and shows it on request, and offers a rewarded video whose events it
// logs. The first copy to load claims `instance` and survives scene loads; later copies go.
#pragma once

#include <string>

#include "platform/ad_network.hpp"
#include "platform/ad_request.hpp"
#include "platform/ref.hpp"
#include "platform/scene_script.hpp"

namespace soma {

class ScriptRegistry;

class Admanager : public SceneScript {
public:
    // The single instance: set by the first copy's OnSceneLoad and never cleared. It is a weak
    // handle, so it is dead once that copy's engine is gone (a new run starts without one).
    static Ref<Admanager> instance;
    // Empties `instance` again, as a new run of the app finds it.
    static void reset_instance();

    // Configuration from the scene: an application identifier (nothing reads it) and the ad
    // unit identifiers of the banner, the interstitial and the rewarded video.
    std::string appID;
    std::string bannerID;
    std::string fullScreenAdID;
    std::string rewardedAdID;

    // Single-instance rule: a later copy removes its script; the first claims `instance` and
    // marks its object to survive loads.
    void OnSceneLoad() override;
    // Banner, interstitial, then the rewarded video created, subscribed and loaded.
    void OnSceneStart() override;

    // Creates, loads and at once shows a banner at the bottom (dropping the previous one).
    void RequestBanner();
    // Hides the banner; nothing shows it again.
    void HideBanner();
    // Creates and loads a new interstitial, replacing the current one.
    void RequestInterstitialAd();
    // Shows the interstitial when loaded and requests the next 5 s later; otherwise logs
    // "FullScreen Ad loaded" and requests a new one at once.
    void ShowInterstitialAd();
    // Shows the rewarded video when loaded; otherwise does nothing.
    void ChoseToWatchAd();
    // Requests a new interstitial; reached only through CallLater from ShowInterstitialAd.
    void intustialLoader();

    // The rewarded video's events: each writes its line at information level (failed to load
    // writes nothing).
    void HandleRewardedAdLoaded(RewardedAd& sender, const AdEventArgs& args);
    void HandleRewardedAdFailedToLoad(RewardedAd& sender, const AdErrorEventArgs& args);
    void HandleRewardedAdOpening(RewardedAd& sender, const AdEventArgs& args);
    void HandleRewardedAdFailedToShow(RewardedAd& sender, const AdErrorEventArgs& args);
    void HandleRewardedAdClosed(RewardedAd& sender, const AdEventArgs& args);
    void HandleUserEarnedReward(RewardedAd& sender, const Reward& args);

    static void describe(ScriptRegistry& registry);

private:
    // Subscribes `method` to an event so that it runs inside the engine's guard, and not at
    // all once this script is gone.
    template <class Args>
    RewardedAd::Handler<Args> bind(void (Admanager::*method)(RewardedAd&, const Args&), const char* name);

    Ref<BannerView> bannerView;
    Ref<InterstitialAd> fullScreenAd;
    Ref<RewardedAd> rewardedAd;
};

// A number in the shortest general form of a double, as the reward line writes it (10, 2.5).
std::string format_general(double value);

}  // namespace soma
