// InterstitialAd: a full-screen ad object of the ads SDK layer: created for an ad unit,
// loaded with a request, and shown once it reports loaded.
#pragma once

#include <string>

#include "platform/ad_unit.hpp"

namespace soma {

class InterstitialAd : public AdUnit {
public:
    // Made by AdNetwork::create_interstitial.
    InterstitialAd(AdNetwork& network, std::string unit_id);

    // Loads an ad with `request`; is_loaded() turns true when the network fills it.
    void load(const AdRequest& request) { begin_load(request); }
    // Shows the loaded ad full screen until it is closed, and uses it up. Does nothing when
    // no ad is loaded or another full-screen ad is on screen.
    void show();
};

}  // namespace soma
