// What the ads layer asks the window to show this frame: a banner strip, a full-screen ad.
#pragma once

#include <string>

#include "platform/ui_element.hpp"

namespace soma {

class Engine;

struct AdsView {
    bool banner = false;       // a strip along the bottom of the canvas
    Rect banner_rect;          // where the strip goes, on the canvas
    bool full_screen = false;  // an interstitial or a rewarded video covering the canvas
    std::string full_screen_label;
};

// The banner strip's height on the canvas: a 50-point banner on a 320-point-wide phone.
inline constexpr float kBannerHeight = kCanvasWidth * 50.0f / 320.0f;

// What the ads layer shows now; nothing while it shows no ad.
AdsView ads_view(const Engine& engine);

}  // namespace soma
