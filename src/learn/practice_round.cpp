#include "learn/practice_round.hpp"

#include <algorithm>

#include "learn/portable_random.hpp"
#include "learn/rating.hpp"
#include "learn/text_match.hpp"

namespace soma::learn {

namespace {

// Items that make a question: a name and a text that describes it, of a kind of structure.
bool practisable(const LearnItem& item) {
    return item.kind != ItemKind::System && !item.title.empty() && !item.text.empty();
}

}  // namespace

PracticeRound::PracticeRound(const LearnCatalogue& catalogue, std::string system, LearnerRecord& record, std::uint64_t seed)
    : catalogue_(catalogue), system_(std::move(system)), record_(record), random_(seed) {
    std::vector<std::string> names;
    for (const auto& item : catalogue.items) {
        if (!practisable(item) || (!system_.empty() && item.system != system_)) continue;
        // Two items of one system that read alike ("The heart" twice) would be one question.
        std::string name = item.system + ":" + match_form(item.title);
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(name);
        pool_.push_back(item.key);
        pool_items_.push_back(&item);
    }
}

void PracticeRound::next_question() {
    if (!ready()) return;
    if (round_over()) asked_ = right_ = 0;
    std::vector<double> jitter(pool_.size());
    for (auto& j : jitter) j = draw_unit(random_);
    const LearnItem& item = *pool_items_[choose_next(record_, pool_, jitter)];
    QuestionKind kind = draw_unit(random_) < 0.5 ? QuestionKind::NameIt : QuestionKind::WhichIsTrue;
    question_ = make_question(kind, item, catalogue_.items, random_);
    chosen_.reset();
    ++asked_;
}

bool PracticeRound::answer(int index) {
    if (!question_ || index < 0 || index > 3) return false;
    if (chosen_) return *chosen_ == question_->answer;
    chosen_ = index;
    bool is_right = index == question_->answer;
    right_ += is_right ? 1 : 0;
    rate_answer(record_, question_->item->key, is_right);
    return is_right;
}

std::vector<SystemProgress> PracticeRound::progress() const {
    std::vector<SystemProgress> out;
    for (const auto& system : catalogue_.systems) {
        if (!system_.empty() && system != system_) continue;
        SystemProgress entry{system, catalogue_.system_name(system), 0, 0};
        for (size_t i = 0; i < pool_.size(); ++i) {
            if (pool_items_[i]->system != system) continue;
            entry.total += 1;
            entry.mastered += mastered(record_, pool_[i]) ? 1 : 0;
        }
        if (entry.total > 0) out.push_back(entry);
    }
    return out;
}

}  // namespace soma::learn
