// AdNetwork: the simulated ad network behind the ads SDK layer. Loads are answered after a
// settable latency of frame time and fill or fail as set; a full-screen ad stays on screen
// until it is closed. Everything happens on the engine's thread, so runs are deterministic.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_unit.hpp"
#include "platform/banner_view.hpp"
#include "platform/interstitial_ad.hpp"
#include "platform/rewarded_ad.hpp"

namespace soma {

// What happened to one kind of ad: loads sent, loads filled, shows, hides (banner only).
struct AdCounters {
    int requests = 0;
    int loaded = 0;
    int shown = 0;
    int hidden = 0;
};

class AdNetwork {
public:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Whether loads fill (default on). Decided when a load is answered, so it also applies
    // to loads already in flight.
    void set_fill(bool fill) { fill_ = fill; }
    bool fill() const { return fill_; }
    // Seconds of frame time from a load to its answer (default 1). Measured from each load's
    // start, so a change also applies to loads in flight.
    void set_latency(double seconds) { latency_ = seconds; }
    double latency() const { return latency_; }
    // What a rewarded video played to its end grants (default 10 "coins").
    void set_reward(Reward reward) { reward_ = std::move(reward); }
    const Reward& reward() const { return reward_; }

    // Advances the network's clock by `dt` seconds and answers the loads that are due, in the
    // order they were sent (a rewarded ad raises its loaded or failed event here).
    void advance(double dt);

    // SDK operations: a new ad object for `unit_id`. The network keeps every object it made,
    // so one the caller drops stays loaded or on screen.
    std::shared_ptr<BannerView> create_banner(std::string unit_id, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> create_interstitial(std::string unit_id);
    std::shared_ptr<RewardedAd> create_rewarded(std::string unit_id);

    // The counters of one kind.
    const AdCounters& counters(AdKind kind) const { return counters_[static_cast<int>(kind)]; }

    // What frontends draw: the banner strip (the last shown banner whose load has filled, or
    // nullptr) and the full-screen ad on show (or nullptr).
    const BannerView* banner_on_screen() const;
    const AdUnit* full_screen() const { return full_screen_; }
    // Closes the full-screen ad on show (a rewarded video raises closed, without a reward).
    // Returns false when there is none.
    bool close_full_screen();
    // Plays the rewarded video on show to its end: raises the reward, then closes it.
    // Returns false when no rewarded video is on show.
    bool finish_rewarded();

    // Seconds until the earliest load in flight is answered (0 when due), or nullopt when none is.
    std::optional<double> next_answer_in() const;

    // One line of the counters and what is on screen, for dumps.
    std::string summary() const;

private:
    friend class AdUnit;
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;
    AdCounters& counters_for(AdKind kind) { return counters_[static_cast<int>(kind)]; }
    // Starts the clock of `unit`'s load (replacing one in flight) and counts the request.
    void send_load(AdUnit& unit);
    // Puts `unit` on screen and counts the show; false when a full-screen ad is already there.
    bool open_full_screen(AdUnit& unit);
    template <class T>
    std::shared_ptr<T> keep(std::shared_ptr<T> unit);

    bool fill_ = true;
    double latency_ = 1.0;
    Reward reward_;
    double now_ = 0.0;
    AdCounters counters_[3];
    std::vector<std::shared_ptr<AdUnit>> units_;
    std::vector<AdUnit*> in_flight_;  // in the order the loads were sent
    AdUnit* full_screen_ = nullptr;
};

}  // namespace soma
