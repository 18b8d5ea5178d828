/*
 * Turns what the ad network and the game do with a rewarded video into events for subscribers. The
 * load answer arrives through on_answer, show asks the network for the screen, and the network
 * then calls earn and close; all of them deliver through raise.
 */
#include "platform/rewarded_ad.hpp"

#include "platform/ad_network.hpp"

namespace soma {

RewardedAd::RewardedAd(AdNetwork& network, std::string unit_id) : AdUnit(network, AdKind::Rewarded, std::move(unit_id)) {}

template <class Args>
void RewardedAd::raise(const std::vector<Handler<Args>>& handlers, const Args& args) {
    // A handler may subscribe more; those hear the next event, not this one.
    auto current = handlers;
    for (const auto& handler : current) handler(*this, args);
}

void RewardedAd::show() {
    if (!is_loaded()) return raise(failed_to_show_, AdErrorEventArgs{"Ad is not ready to be shown."});
    if (!network().open_full_screen(*this)) return raise(failed_to_show_, AdErrorEventArgs{"Another ad is already on screen."});
    // The video is used up before the opening event, so opening handlers run when it is already
    // spent.
    use_up();
    raise(opening_, AdEventArgs{});
}

void RewardedAd::on_answer(bool filled, const std::string& error) {
    if (filled) raise(loaded_, AdEventArgs{});
    else raise(failed_to_load_, AdErrorEventArgs{error});
}

void RewardedAd::earn(const Reward& reward) { raise(earned_, reward); }

void RewardedAd::close() { raise(closed_, AdEventArgs{}); }

}  // namespace soma
