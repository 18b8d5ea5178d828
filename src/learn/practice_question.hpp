// PracticeQuestion: one question of a practice round and how it is made from the items.
#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

#include "learn/learn_item.hpp"

namespace soma::learn {

// Name it: a description is shown, choose its name. Which is true: a name is given, choose the
// sentence that describes it. Find it: a name is given, tap that part on the model.
enum class QuestionKind { NameIt, WhichIsTrue, FindIt };

struct PracticeQuestion {
    QuestionKind kind = QuestionKind::NameIt;
    const LearnItem* item = nullptr;
    std::string prompt;                  // what is shown: the description, or the name
    std::array<std::string, 4> choices;  // names, or sentences; none for find it (the model's parts are the choices)
    int answer = 0;                      // index of the right choice
};

// "name-it", "which-true", "find-it".
const char* question_kind_name(QuestionKind kind);

// The sentence that describes `item`: its text's first sentence, its name blanked out.
std::string describing_sentence(const LearnItem& item);
// `text` with the item's name (its title without a leading "The") blanked out.
std::string without_name(const std::string& text, const std::string& title);

// A question of `kind` on `item`, with three distractors from `items`: the same system and
// kind first, then the same system, then anything; never one that reads like the answer. A find
// it question gives the name only: the item must name a part (`item.part`).
PracticeQuestion make_question(QuestionKind kind, const LearnItem& item, const std::vector<LearnItem>& items, std::mt19937_64& random);

}  // namespace soma::learn
