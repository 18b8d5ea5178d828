/*
 * Runs adaptive practice: a pool of items is fixed at construction, next_question() picks from it
 * by the learner's record, and answer() or answer_part() scores the reply and feeds it back into
 * that record, which steers the next pick. Both answer paths change the record only once per
 * question. The pool holds pointers into the catalogue's items, so that list must not change while
 * a round is in use.
 */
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

std::vector<const LearnItem*> practice_items(const LearnCatalogue& catalogue, const std::string& system) {
    std::vector<const LearnItem*> items;
    std::vector<std::string> names;
    for (const auto& item : catalogue.items) {
        if (!practisable(item) || (!system.empty() && item.system != system)) continue;
        // Two items of one system that read alike ("The heart" twice) would be one question.
        std::string name = item.system + ":" + match_form(item.title);
        // The first item in catalogue order is kept. The system is part of the compared name, so
        // the same title in two systems stays twice.
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(name);
        items.push_back(&item);
    }
    return items;
}

std::vector<SystemProgress> mastery_by_system(const LearnCatalogue& catalogue, const LearnerRecord& record, const std::string& system) {
    const auto items = practice_items(catalogue, system);
    std::vector<SystemProgress> out;
    for (const auto& each : catalogue.systems) {
        if (!system.empty() && each != system) continue;
        SystemProgress entry{each, catalogue.system_name(each), 0, 0};
        for (const LearnItem* item : items) {
            if (item->system != each) continue;
            entry.total += 1;
            entry.mastered += mastered(record, item->key) ? 1 : 0;
        }
        // A system without practice items is left out, so a reader of the result can divide by
        // `total`.
        if (entry.total > 0) out.push_back(entry);
    }
    return out;
}

PracticeRound::PracticeRound(const LearnCatalogue& catalogue, std::string system, LearnerRecord& record, std::uint64_t seed,
                             std::vector<std::string> findable)
    : catalogue_(catalogue), system_(std::move(system)), record_(record), random_(seed), findable_(std::move(findable)) {
    // findable() uses a binary search, which needs the keys sorted.
    std::sort(findable_.begin(), findable_.end());
    pool_items_ = practice_items(catalogue, system_);
    // The keys run parallel to pool_items_: the index choose_next() finds among the keys is used
    // to look up the item.
    for (const LearnItem* item : pool_items_) pool_.push_back(item->key);
}

void PracticeRound::next_question() {
    if (!ready()) return;
    // This has to come before the answer is cleared below, because round_over() also asks whether
    // the last question was answered.
    if (round_over()) asked_ = right_ = 0;
    std::vector<double> jitter(pool_.size());
    for (auto& j : jitter) j = draw_unit(random_);
    const LearnItem& item = *pool_items_[choose_next(record_, pool_, jitter)];
    // The kinds an item can be asked as, in equal shares; one draw either way.
    const double kind_draw = draw_unit(random_);
    // A draw of 0.4 gives a name-it question here, but which-is-true for a findable item, where
    // the shares are thirds.
    QuestionKind kind = kind_draw < 0.5 ? QuestionKind::NameIt : QuestionKind::WhichIsTrue;
    if (findable(item.key) && !item.part.empty())
        kind = kind_draw < 1.0 / 3 ? QuestionKind::NameIt : kind_draw < 2.0 / 3 ? QuestionKind::WhichIsTrue : QuestionKind::FindIt;
    question_ = make_question(kind, item, catalogue_.items, random_);
    chosen_.reset();
    tapped_.reset();
    ++asked_;
}

bool PracticeRound::findable(const std::string& key) const { return std::binary_search(findable_.begin(), findable_.end(), key); }

bool PracticeRound::answered_right() const {
    if (!question_) return false;
    if (tapped_) return *tapped_ == question_->item->part;
    return chosen_ && *chosen_ == question_->answer;
}

bool PracticeRound::answer_part(const std::string& part, double guess) {
    if (!question_ || question_->kind != QuestionKind::FindIt || part.empty()) return false;
    if (answered()) return answered_right();
    // Stored before the verdict is taken, since answered_right() reads it.
    tapped_ = part;
    bool is_right = answered_right();
    right_ += is_right ? 1 : 0;
    // A guess above 1 would put the expected score above 1 as well, and a right answer would then
    // lower the ratings.
    rate_answer(record_, question_->item->key, is_right, std::clamp(guess, 0.0, 1.0));
    return is_right;
}

bool PracticeRound::answer(int index) {
    if (!question_ || index < 0 || index > 3 || question_->kind == QuestionKind::FindIt) return false;
    // A repeated call stops here, before the score and the record are touched, so one question
    // counts as one turn.
    if (chosen_) return *chosen_ == question_->answer;
    chosen_ = index;
    bool is_right = index == question_->answer;
    right_ += is_right ? 1 : 0;
    rate_answer(record_, question_->item->key, is_right);
    return is_right;
}

std::vector<SystemProgress> PracticeRound::progress() const { return mastery_by_system(catalogue_, record_, system_); }

}  // namespace soma::learn
