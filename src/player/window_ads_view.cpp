#include "player/window_ads_view.hpp"

#include "platform/engine.hpp"

namespace soma {

AdsView ads_view(const Engine&) {
    // The simulated ad network does not report what it shows yet; until it does, no ad.
    return {};
}

}  // namespace soma
