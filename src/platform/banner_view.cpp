/*
 * Flips the shown flag and counts calls rather than changes, so two shows in a row add two to the
 * counter.
 */
#include "platform/banner_view.hpp"

#include "platform/ad_network.hpp"

namespace soma {

BannerView::BannerView(AdNetwork& network, std::string unit_id, AdSize size, AdPosition position)
    : AdUnit(network, AdKind::Banner, std::move(unit_id)), size_(size), position_(position) {}

void BannerView::show() {
    shown_ = true;
    network().counters_for(AdKind::Banner).shown++;
}

void BannerView::hide() {
    shown_ = false;
    network().counters_for(AdKind::Banner).hidden++;
}

}  // namespace soma
