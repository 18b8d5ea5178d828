/*
 * Shows a loaded ad through its network, using it up only once the network has opened it.
 */
#include "platform/interstitial_ad.hpp"

#include "platform/ad_network.hpp"

namespace soma {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unit_id)
    : AdUnit(network, AdKind::Interstitial, std::move(unit_id)) {}

void InterstitialAd::show() {
    if (!is_loaded() || !network().open_full_screen(*this)) return;
    use_up();
}

}  // namespace soma
