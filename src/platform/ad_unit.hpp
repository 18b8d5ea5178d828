// AdUnit: what every ad object of the ads SDK layer shares: its kind, its ad unit identifier
// and the state of its load on the simulated ad network.
#pragma once

#include <string>
#include <string_view>

namespace soma {

class AdNetwork;
struct AdRequest;

enum class AdKind { Banner, Interstitial, Rewarded };

// "banner", "interstitial" or "rewarded", as sessions name the kinds.
std::string_view to_string(AdKind kind);

class AdUnit {
public:
    AdUnit(AdNetwork& network, AdKind kind, std::string unit_id);
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdKind kind() const { return kind_; }
    // The ad unit identifier it was created for, passed on unchanged (also when empty).
    const std::string& unit_id() const { return unit_id_; }
    // True from a filled load until the ad is shown; a shown full-screen ad is used up.
    bool is_loaded() const { return state_ == State::Loaded; }
    // True while a load waits for the network's answer.
    bool is_loading() const { return state_ == State::Loading; }

protected:
    // Sends a load with `request` (counted as a request); the network answers it after its
    // latency. A load sent while another is in flight replaces it.
    void begin_load(const AdRequest& request);
    // Marks a loaded ad as used up by a show.
    void use_up() { state_ = State::Idle; }
    AdNetwork& network() const { return network_; }

private:
    friend class AdNetwork;
    enum class State { Idle, Loading, Loaded, Failed };
    // The network's answer to the load in flight: filled, or failed with `error`.
    void answer(bool filled, const std::string& error);
    // What a kind does on the answer beyond the state change (the rewarded ad raises events).
    virtual void on_answer(bool /*filled*/, const std::string& /*error*/) {}

    AdNetwork& network_;
    AdKind kind_;
    std::string unit_id_;
    State state_ = State::Idle;
    double requested_at_ = 0.0;
};

}  // namespace soma
