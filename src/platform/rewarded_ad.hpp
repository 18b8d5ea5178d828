// RewardedAd: a rewarded-video ad object of the ads SDK layer: created for an ad unit,
// subscribed to its six events, loaded with a request and shown once it reports loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ad_unit.hpp"

namespace soma {

// The data of the loaded, opening and closed events: nothing.
struct AdEventArgs {};
// The data of the failed-to-load and failed-to-show events.
struct AdErrorEventArgs {
    std::string message;
};
// What a rewarded video played to its end grants.
struct Reward {
    std::string type = "coins";
    double amount = 10.0;
};

class RewardedAd : public AdUnit {
public:
    template <class Args>
    using Handler = std::function<void(RewardedAd& sender, const Args& args)>;

    // Made by AdNetwork::create_rewarded.
    RewardedAd(AdNetwork& network, std::string unit_id);

    // Subscriptions; each event calls its handlers in the order they subscribed, on the thread
    // that runs the engine (from AdNetwork::advance, show, close or finish).
    void on_loaded(Handler<AdEventArgs> handler) { loaded_.push_back(std::move(handler)); }
    void on_failed_to_load(Handler<AdErrorEventArgs> handler) { failed_to_load_.push_back(std::move(handler)); }
    void on_opening(Handler<AdEventArgs> handler) { opening_.push_back(std::move(handler)); }
    void on_failed_to_show(Handler<AdErrorEventArgs> handler) { failed_to_show_.push_back(std::move(handler)); }
    void on_user_earned_reward(Handler<Reward> handler) { earned_.push_back(std::move(handler)); }
    void on_closed(Handler<AdEventArgs> handler) { closed_.push_back(std::move(handler)); }

    // Loads a video with `request`; raises loaded or failed to load when the network answers.
    void load(const AdRequest& request) { begin_load(request); }
    // Shows the loaded video full screen and uses it up (opening). Without a loaded video, or
    // with another full-screen ad on screen, raises failed to show instead.
    void show();

private:
    friend class AdNetwork;
    void on_answer(bool filled, const std::string& error) override;
    // Raised by the network when the video is played to its end, and when it is closed.
    void earn(const Reward& reward);
    void close();
    template <class Args>
    void raise(const std::vector<Handler<Args>>& handlers, const Args& args);

    std::vector<Handler<AdEventArgs>> loaded_, opening_, closed_;
    std::vector<Handler<AdErrorEventArgs>> failed_to_load_, failed_to_show_;
    std::vector<Handler<Reward>> earned_;
};

}  // namespace soma
