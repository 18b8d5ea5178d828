// BannerView: a banner ad object of the ads SDK layer: created for an ad unit with a size and
// a screen position, then loaded, shown and hidden.
#pragma once

#include <string>

#include "platform/ad_unit.hpp"

namespace soma {

// A banner's size in device-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
};
// The SDK's standard banner size.
inline constexpr AdSize kStandardBannerSize{320, 50};

enum class AdPosition { Top, Bottom };

class BannerView : public AdUnit {
public:
    // Made by AdNetwork::create_banner.
    BannerView(AdNetwork& network, std::string unit_id, AdSize size, AdPosition position);

    // Loads a banner ad with `request`; the strip shows it once the load has filled.
    void load(const AdRequest& request) { begin_load(request); }
    // Puts the banner on screen, also before its load has filled.
    void show();
    // Takes the banner off screen until the next show.
    void hide();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Shown and not hidden since.
    bool shown() const { return shown_; }

private:
    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
};

}  // namespace soma
