// PracticeRound: adaptive practice over the items of one system or of all: picks each next
// question from the learner's record, takes the answer, keeps the round's score.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "learn/learn_item.hpp"
#include "learn/learner_record.hpp"
#include "learn/practice_question.hpp"

namespace soma::learn {

struct SystemProgress {
    std::string system;
    std::string name;  // as the learner reads it
    int mastered = 0;
    int total = 0;
};

// The items practised over `system` ("" for every system): those with a name and a text, one of
// each name in a system (two that read alike would be one question).
std::vector<const LearnItem*> practice_items(const LearnCatalogue& catalogue, const std::string& system);

// Per system of `system` ("" for every system), in scene order: how many of its practice items
// `record` counts as mastered, of how many.
std::vector<SystemProgress> mastery_by_system(const LearnCatalogue& catalogue, const LearnerRecord& record, const std::string& system);

class PracticeRound {
public:
    static constexpr int kRoundLength = 10;

    // Practice over `catalogue`'s items of `system` ("" for every system), updating `record`;
    // both must outlive the round. `seed` makes the questions repeatable. The items of `findable`
    // (keys) can also be asked as find it: their part is on a model the learner can tap.
    PracticeRound(const LearnCatalogue& catalogue, std::string system, LearnerRecord& record, std::uint64_t seed,
                  std::vector<std::string> findable = {});

    // Whether there are enough items for four-way questions.
    bool ready() const { return pool_.size() >= 4; }
    // Chooses the next question (call when ready(); starts a new round after a finished one).
    void next_question();
    // The question on show; only after next_question().
    const PracticeQuestion& question() const { return *question_; }
    bool has_question() const { return question_.has_value(); }
    // Takes choice `index` (0..3) of the question on show; returns whether it was right. A
    // second answer to the same question is ignored (returns the first one's verdict), and so is
    // a choice for a find it question (returns false).
    bool answer(int index);
    // Takes the model part the learner tapped for the find it question on show; `guess` is the
    // chance of tapping the right one blindly. Returns whether it was right; ignored as answer().
    bool answer_part(const std::string& part, double guess);
    bool answered() const { return chosen_.has_value() || tapped_.has_value(); }
    int chosen() const { return chosen_.value_or(-1); }
    // The part tapped for a find it question; "" before the answer or for other kinds.
    const std::string& tapped() const { return tapped_ ? *tapped_ : kNone; }
    // Whether the question on show was answered right.
    bool answered_right() const;

    int asked() const { return asked_; }
    int right() const { return right_; }
    // Whether the item of `key` may be asked as find it here.
    bool findable(const std::string& key) const;

    // The round's last question has been answered.
    bool round_over() const { return asked_ >= kRoundLength && answered(); }

    // Per system of the round: how many of its items are mastered.
    std::vector<SystemProgress> progress() const;
    const std::vector<std::string>& pool_keys() const { return pool_; }

private:
    static inline const std::string kNone;
    const LearnCatalogue& catalogue_;
    std::string system_;
    LearnerRecord& record_;
    std::mt19937_64 random_;
    std::vector<std::string> pool_;          // item keys
    std::vector<const LearnItem*> pool_items_;
    std::optional<PracticeQuestion> question_;
    std::vector<std::string> findable_;  // sorted keys
    std::optional<int> chosen_;
    std::optional<std::string> tapped_;
    int asked_ = 0;
    int right_ = 0;
};

}  // namespace soma::learn
