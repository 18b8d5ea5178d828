/*
 * Tracks a load from Loading to Loaded or Failed, leaving the timing of the answer to the network.
 */
#include "platform/ad_unit.hpp"

#include "platform/ad_network.hpp"

namespace soma {

std::string_view to_string(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

AdUnit::AdUnit(AdNetwork& network, AdKind kind, std::string unit_id)
    : network_(network), kind_(kind), unit_id_(std::move(unit_id)) {}

void AdUnit::begin_load(const AdRequest&) {
    state_ = State::Loading;
    network_.send_load(*this);
}

void AdUnit::answer(bool filled, const std::string& error) {
    // The state is set before the hook runs, so is_loaded() already gives the new result inside
    // on_answer.
    state_ = filled ? State::Loaded : State::Failed;
    on_answer(filled, error);
}

}  // namespace soma
