// The ads as the window shows them: the banner strip and the full-screen ad the ads layer
// has on screen, and what a click or the back key does while they are there.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/ui_element.hpp"

namespace soma {

class Engine;

struct AdsView {
    bool banner = false;       // a banner strip is on screen
    Rect banner_strip;         // the strip across the canvas, at the top or the bottom
    Rect banner_ad;            // the ad inside it, at the banner's size
    bool full_screen = false;  // an interstitial or a rewarded video covers the canvas
    bool rewarded = false;     // it is a rewarded video
    std::string label;         // what the full-screen ad says it is
    Rect close_box;            // its close button
};

// Canvas pixels per device-independent pixel: a phone 360 of them wide shows the canvas.
inline constexpr float kCanvasPerDp = kCanvasWidth / 360.0f;

// What the ads layer shows now; nothing while it shows no ad.
AdsView ads_view(Engine& engine);

// Gives a click at `canvas_point` to the ads when they are under it: on a full-screen ad the
// close box closes it, elsewhere a rewarded video plays to its end (granting its reward) and
// an interstitial closes; the banner swallows its clicks. True when the ads took the click.
bool ad_takes_click(Engine& engine, glm::vec2 canvas_point);
// The back key closes a full-screen ad (a rewarded video without its reward); true when it did.
bool ad_takes_back(Engine& engine);

}  // namespace soma
