/*
 * Runs the banner, interstitial and rewarded video of one script that outlives scene changes.
 * OnSceneLoad decides whether this copy stays, and OnSceneStart creates the ads and starts loading
 * them. Each ad sits in a labelled Ref that a new request replaces whole. Events of the rewarded
 * video pass through the wrappers made by bind into the Handle methods, which at most write a log
 * line. The next interstitial is requested by a delayed call that finds its method by name, so the
 * registration in describe must have run before.
 */
#include "ads/admanager.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {

namespace {
// Counted from the call that shows the interstitial, not from the moment the user closes it.
constexpr double kNextInterstitialDelay = 5.0;

// The label is set on the newly built Ref, so code that assigns one of these fields goes through
// here again; a plain Ref would be assigned without its name.
template <class T>
Ref<T> labelled(std::shared_ptr<T> target, const char* label) {
    Ref<T> ref(target);
    ref.set_label(label);
    return ref;
}
}  // namespace

// Labelled from the start, so that a caller reaching it before any copy has loaded gets a
// null-reference line that names it.
Ref<Admanager> Admanager::instance = labelled(std::shared_ptr<Admanager>(), "Admanager.instance");

void Admanager::reset_instance() { instance = labelled(std::shared_ptr<Admanager>(), "Admanager.instance"); }

// The fewest significant digits that read back as the same double, written fixed when the
// decimal exponent is in [-4, 6) and in exponent form otherwise, as std::to_chars's general
// form does. Written with printf because not every standard library has to_chars for double.
std::string format_general(double value) {
    // Wide enough for both forms of a finite value: 17 digits in exponent form take at most 24
    // characters, and the fixed form stays below that.
    char text[40];
    // Tries 1, 2, 3... digits until the text reads back unchanged: 2.5 fails as 2e+00 and passes
    // as 2.5e+00, so digits is 2. The loop stops short of 17 without testing it, because 17
    // significant digits identify any finite double.
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    // Needed when the loop ran out: text then still holds the 16-digit form that failed.
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    // Taken from the printed text, so it already includes a carry from rounding; "2.5e+00" gives
    // 0.
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    // Decimals are the digits left after the integer part. 2.5 has 2 digits and exponent 0, so
    // 2-1-0 = 1 decimal; 10 has 1 digit and exponent 1, so -1 is raised to 0 and "10" results.
    // 1000000 has exponent 6 and stays "1e+06".
    if (value == 0 || (exponent >= -4 && exponent < 6))
        std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), value);
    return text;
}

void Admanager::OnSceneLoad() {
    // The early return keeps a later copy from taking over the handle or marking its own object to
    // survive.
    if (alive(instance)) {
        remove_self();
        return;
    }
    instance = labelled(std::static_pointer_cast<Admanager>(shared_from_this()), "Admanager.instance");
    engine().survive_loads(object());
}

void Admanager::OnSceneStart() {
    RequestBanner();
    RequestInterstitialAd();
    rewardedAd = labelled(engine().ads().create_rewarded(rewardedAdID), "rewardedAd");
    RewardedAd& video = rewardedAd.get();
    // The handlers are attached before load, so that an event raised during loading already finds
    // its subscriber.
    video.on_loaded(bind(&Admanager::HandleRewardedAdLoaded, "HandleRewardedAdLoaded"));
    video.on_failed_to_load(bind(&Admanager::HandleRewardedAdFailedToLoad, "HandleRewardedAdFailedToLoad"));
    video.on_opening(bind(&Admanager::HandleRewardedAdOpening, "HandleRewardedAdOpening"));
    video.on_failed_to_show(bind(&Admanager::HandleRewardedAdFailedToShow, "HandleRewardedAdFailedToShow"));
    video.on_user_earned_reward(bind(&Admanager::HandleUserEarnedReward, "HandleUserEarnedReward"));
    video.on_closed(bind(&Admanager::HandleRewardedAdClosed, "HandleRewardedAdClosed"));
    video.load(AdRequestBuilder().build());
}

template <class Args>
RewardedAd::Handler<Args> Admanager::bind(void (Admanager::*method)(RewardedAd&, const Args&), const char* name) {
    // Held weakly, so a subscription does not keep the script alive; lock then holds it for the
    // length of one event.
    std::weak_ptr<SceneScript> weak = weak_from_this();
    return [weak, method, name](RewardedAd& sender, const Args& args) {
        auto script = weak.lock();
        if (!script) return;
        auto& self = static_cast<Admanager&>(*script);
        self.engine().guarded(self, name, [&] { (self.*method)(sender, args); });
    };
}

void Admanager::RequestBanner() {
    bannerView = labelled(engine().ads().create_banner(bannerID, kStandardBannerSize, AdPosition::Bottom), "bannerView");
    bannerView->load(AdRequestBuilder().build());
    bannerView->show();
}

void Admanager::HideBanner() { bannerView->hide(); }

void Admanager::RequestInterstitialAd() {
    fullScreenAd = labelled(engine().ads().create_interstitial(fullScreenAdID), "fullScreenAd");
    fullScreenAd->load(AdRequestBuilder().build());
}

void Admanager::ShowInterstitialAd() {
    if (fullScreenAd->is_loaded()) {
        fullScreenAd->show();
        // The text must equal the name registered in describe; renaming the method in one place
        // alone breaks the delayed request.
        CallLater("intustialLoader", kNextInterstitialDelay);
        return;
    }
    log().info("FullScreen Ad loaded");
    RequestInterstitialAd();
}

void Admanager::ChoseToWatchAd() {
    if (rewardedAd->is_loaded()) rewardedAd->show();
}

void Admanager::intustialLoader() { RequestInterstitialAd(); }

void Admanager::HandleRewardedAdLoaded(RewardedAd&, const AdEventArgs&) { log().info("HandleRewardedAdLoaded event received"); }

void Admanager::HandleRewardedAdFailedToLoad(RewardedAd&, const AdErrorEventArgs&) {}

void Admanager::HandleRewardedAdOpening(RewardedAd&, const AdEventArgs&) { log().info("HandleRewardedAdOpening event received"); }

void Admanager::HandleRewardedAdFailedToShow(RewardedAd&, const AdErrorEventArgs& args) {
    log().info("HandleRewardedAdFailedToShow event received with message: " + args.message);
}

void Admanager::HandleRewardedAdClosed(RewardedAd&, const AdEventArgs&) { log().info("HandleRewardedAdClosed event received"); }

void Admanager::HandleUserEarnedReward(RewardedAd&, const Reward& args) {
    log().info("<color=#00FF00>Open Scene...</color>");
    // format_general drops needless zeros, so an amount of 10.0 is written as "10".
    log().info("HandleRewardedAdRewarded event received for " + format_general(args.amount) + " " + args.type);
}

// Names given here are what scenes and CallLater use. The Handle methods are absent because bind
// takes them by pointer.
void Admanager::describe(ScriptRegistry& registry) {
    registry.add<Admanager>("Admanager")
        .field("appID", &Admanager::appID)
        .field("bannerID", &Admanager::bannerID)
        .field("fullScreenAdID", &Admanager::fullScreenAdID)
        .field("rewardedAdID", &Admanager::rewardedAdID)
        .handler("RequestBanner", &Admanager::RequestBanner)
        .handler("HideBanner", &Admanager::HideBanner)
        .handler("RequestInterstitialAd", &Admanager::RequestInterstitialAd)
        .handler("ShowInterstitialAd", &Admanager::ShowInterstitialAd)
        .handler("ChoseToWatchAd", &Admanager::ChoseToWatchAd)
        // Private in intent, but CallLater finds methods by name through the registry.
        .handler("intustialLoader", &Admanager::intustialLoader);
}

}  // namespace soma
