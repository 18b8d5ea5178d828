/*
 * Simulates an ad service on a clock that moves only through advance(). Created units are kept in
 * units_; a load waits in flight until the latency has passed, then is answered with a fill or a
 * failure. One slot tracks the full-screen ad, and counters per kind feed the summary.
 */
#include "platform/ad_network.hpp"

#include <algorithm>
#include <utility>

namespace soma {

namespace {
// Frame times add up in floating point; sixty frames of 1/60 s must count as one second.
constexpr double kDueTolerance = 1e-6;
}  // namespace

template <class T>
std::shared_ptr<T> AdNetwork::keep(std::shared_ptr<T> unit) {
    // This shared ownership keeps the raw pointers in in_flight_ and full_screen_ valid after a
    // caller drops its own.
    units_.push_back(unit);
    return unit;
}

std::shared_ptr<BannerView> AdNetwork::create_banner(std::string unit_id, AdSize size, AdPosition position) {
    return keep(std::make_shared<BannerView>(*this, std::move(unit_id), size, position));
}

std::shared_ptr<InterstitialAd> AdNetwork::create_interstitial(std::string unit_id) {
    return keep(std::make_shared<InterstitialAd>(*this, std::move(unit_id)));
}

std::shared_ptr<RewardedAd> AdNetwork::create_rewarded(std::string unit_id) {
    return keep(std::make_shared<RewardedAd>(*this, std::move(unit_id)));
}

void AdNetwork::send_load(AdUnit& unit) {
    // Asking again while a load is pending replaces it, so a unit waits at most once and its
    // latency restarts.
    std::erase(in_flight_, &unit);
    unit.requested_at_ = now_;
    in_flight_.push_back(&unit);
    counters_for(unit.kind()).requests++;
}

std::optional<double> AdNetwork::next_answer_in() const {
    std::optional<double> earliest;
    for (const AdUnit* unit : in_flight_) {
        // An overdue load counts as 0, not a negative wait; with nothing in flight the result
        // stays empty.
        double in = std::max(0.0, unit->requested_at_ + latency_ - now_);
        if (!earliest || in < *earliest) earliest = in;
    }
    return earliest;
}

void AdNetwork::advance(double dt) {
    now_ += dt;
    // Answer outside the walk: an answer's handlers may send new loads.
    std::vector<AdUnit*> due;
    // Due units leave in_flight_ before being answered, so a load sent from a handler is queued
    // afresh and waits for a later advance().
    std::erase_if(in_flight_, [&](AdUnit* unit) {
        if (now_ - unit->requested_at_ < latency_ - kDueTolerance) return false;
        due.push_back(unit);
        return true;
    });
    for (AdUnit* unit : due) {
        if (fill_) counters_for(unit->kind()).loaded++;
        unit->answer(fill_, fill_ ? "" : "No fill.");
    }
}

bool AdNetwork::open_full_screen(AdUnit& unit) {
    // A second ad is refused without being counted as shown.
    if (full_screen_) return false;
    full_screen_ = &unit;
    counters_for(unit.kind()).shown++;
    return true;
}

bool AdNetwork::close_full_screen() {
    // The slot is emptied before close() runs, so code reached from there already sees no
    // full-screen ad.
    AdUnit* closing = std::exchange(full_screen_, nullptr);
    if (!closing) return false;
    if (closing->kind() == AdKind::Rewarded) static_cast<RewardedAd*>(closing)->close();
    return true;
}

bool AdNetwork::finish_rewarded() {
    if (!full_screen_ || full_screen_->kind() != AdKind::Rewarded) return false;
    AdUnit* video = full_screen_;
    static_cast<RewardedAd*>(video)->earn(reward_);
    // The reward's handlers may have closed it already.
    if (full_screen_ == video) close_full_screen();
    return true;
}

const BannerView* AdNetwork::banner_on_screen() const {
    // Searches newest first, so of several shown and loaded banners the last created wins.
    for (auto it = units_.rbegin(); it != units_.rend(); ++it) {
        if ((*it)->kind() != AdKind::Banner) continue;
        auto* banner = static_cast<const BannerView*>(it->get());
        if (banner->shown() && banner->is_loaded()) return banner;
    }
    return nullptr;
}

std::string AdNetwork::summary() const {
    std::string text;
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        const AdCounters& c = counters(kind);
        text += std::string(to_string(kind)) + " requests " + std::to_string(c.requests) + " loaded " + std::to_string(c.loaded) +
                " shown " + std::to_string(c.shown) + (kind == AdKind::Banner ? " hidden " + std::to_string(c.hidden) : "") + "; ";
    }
    text += "banner strip ";
    text += banner_on_screen() ? "on" : "off";
    text += "; full screen ";
    text += full_screen_ ? std::string(to_string(full_screen_->kind())) : "none";
    return text;
}

}  // namespace soma
