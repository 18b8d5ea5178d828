/*
 * Works out which ads are on screen and where, and uses the same layout to decide what a click
 * does. The view is built afresh on each call, so hit tests follow the ad network's present state.
 * A full-screen ad is tested before the banner.
 */
#include "player/window/window_ads_view.hpp"

#include <algorithm>

#include "platform/banner_view.hpp"
#include "platform/engine.hpp"

namespace soma {

AdsView ads_view(Engine& engine) {
    AdsView view;
    AdNetwork& ads = engine.ads();
    if (const BannerView* banner = ads.banner_on_screen()) {
        float height = static_cast<float>(banner->size().height) * kCanvasPerDp;
        // A banner 320 units wide covers 320/360 of the canvas, about 89%, centred with 20 units
        // free on each side; one wider than 360 is cut to the canvas.
        float width = std::min(kCanvasWidth, static_cast<float>(banner->size().width) * kCanvasPerDp);
        float top = banner->position() == AdPosition::Top ? 0.0f : kCanvasHeight - height;
        view.banner = true;
        view.banner_strip = {0.0f, top, kCanvasWidth, height};
        view.banner_ad = {(kCanvasWidth - width) * 0.5f, top, width, height};
    }
    if (const AdUnit* unit = ads.full_screen()) {
        view.full_screen = true;
        view.rewarded = unit->kind() == AdKind::Rewarded;
        view.label = view.rewarded ? "Rewarded video: tap to watch it to the end" : "Interstitial ad: tap to close";
        view.close_box = {kCanvasWidth - 170.0f, 50.0f, 120.0f, 120.0f};
    }
    return view;
}

bool ad_takes_click(Engine& engine, glm::vec2 p) {
    AdsView view = ads_view(engine);
    if (view.full_screen) {
        if (view.rewarded && !view.close_box.contains(p.x, p.y)) {
            engine.ads().finish_rewarded();
        } else {
            engine.ads().close_full_screen();
        }
        return true;
    }
    // Tests the whole strip, so clicks beside a narrow ad are taken too.
    return view.banner && view.banner_strip.contains(p.x, p.y);
}

bool ad_takes_back(Engine& engine) { return engine.ads().close_full_screen(); }

}  // namespace soma
