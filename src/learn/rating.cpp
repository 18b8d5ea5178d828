#include "learn/rating.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace soma::learn {

namespace {

// Step sizes of the updates. The item's knowledge moves fast, and less with each answer as the
// estimate settles; the learner's general ability and the item's difficulty move slowly.
constexpr double kKnowledgeStep = 1.6;
constexpr double kAbilityStep = 0.1;
constexpr double kDifficultyStep = 0.3;
// What was learned fades with the number of questions since, halving over this many.
constexpr double kFadeHalfLife = 150;
// Near ties within this much chance are broken by the jitter.
constexpr double kJitterWeight = 0.05;
constexpr double kMasteredChance = 0.85;
constexpr std::size_t kRest = 5;

double logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

}  // namespace

double chance_known(const LearnerRecord& record, const std::string& key) {
    ItemRecord item = record.item(key);
    double fade = item.last_turn < 0 ? 1.0 : std::exp2(-static_cast<double>(record.turn - 1 - item.last_turn) / kFadeHalfLife);
    return logistic(record.ability + item.knowledge * fade - item.difficulty);
}

double chance_right(const LearnerRecord& record, const std::string& key) {
    return kGuessChance + (1 - kGuessChance) * chance_known(record, key);
}

void rate_answer(LearnerRecord& record, const std::string& key, bool right, double guess) {
    const double surprise = (right ? 1.0 : 0.0) - (guess + (1 - guess) * chance_known(record, key));
    ItemRecord& item = record.items[key];
    double fade = item.last_turn < 0 ? 1.0 : std::exp2(-static_cast<double>(record.turn - 1 - item.last_turn) / kFadeHalfLife);
    item.knowledge = item.knowledge * fade + kKnowledgeStep / (1.0 + 0.25 * item.asked) * surprise;
    item.difficulty -= kDifficultyStep * surprise;
    record.ability += kAbilityStep * surprise;
    item.asked += 1;
    item.right += right ? 1 : 0;
    item.last_turn = record.turn;
    record.turn += 1;
}

bool mastered(const LearnerRecord& record, const std::string& key) {
    return record.item(key).right >= 2 && chance_known(record, key) >= kMasteredChance;
}

std::size_t rest_length(std::size_t pool_size) { return pool_size == 0 ? 0 : std::min(kRest, pool_size - 1); }

std::size_t choose_next(const LearnerRecord& record, const std::vector<std::string>& keys, const std::vector<double>& jitter) {
    // An item rests while it is among the `rest` most recently asked of the pool.
    std::vector<std::int64_t> last(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) last[i] = record.item(keys[i]).last_turn;
    std::vector<std::int64_t> recent = last;
    std::sort(recent.begin(), recent.end(), std::greater<>());
    const std::size_t rest = rest_length(keys.size());
    const std::int64_t resting_from = rest == 0 ? std::numeric_limits<std::int64_t>::max() : std::max<std::int64_t>(recent[rest - 1], 0);
    std::size_t best = 0;
    double best_value = std::numeric_limits<double>::max();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (last[i] >= resting_from) continue;
        double value = chance_right(record, keys[i]) + kJitterWeight * (i < jitter.size() ? jitter[i] : 0.0);
        if (value < best_value) {
            best_value = value;
            best = i;
        }
    }
    return best;
}

}  // namespace soma::learn
