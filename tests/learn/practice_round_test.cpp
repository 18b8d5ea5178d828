/*
 * Runs PracticeRound over the shipped catalogue and checks which questions it asks, how it scores
 * them and how answers steer what comes next. A test calls next_question, reads question, then
 * answers with a choice index or, for a find-it question, with the name of a part. The round
 * writes each counted answer into the LearnerRecord it was given, so the tests look at that record
 * as well as at the round. Seeds are fixed, which makes the counts and thresholds below
 * repeatable.
 */
#include "learn/practice_round.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "helpers/shipped_catalogue.hpp"
#include "learn/text_match.hpp"

namespace soma::learn {
namespace {

using soma::testing::shipped_catalogue;

TEST(PracticeRoundTest, QuestionsHaveFourDistinctChoicesFromTheSameSystemAndKind) {
    const auto& catalogue = shipped_catalogue();
    for (const std::string system : {"", "heart", "skeleton", "reproductive"}) {
        LearnerRecord record;
        PracticeRound round(catalogue, system, record, 5);
        ASSERT_TRUE(round.ready()) << system;
        int same_kind = 0, distractors = 0;
        for (int q = 0; q < 60; ++q) {
            round.next_question();
            const auto& question = round.question();
            if (!system.empty()) {
                EXPECT_EQ(question.item->system, system);
            }
            // Choices are compared in match form, so two that differ only in what match_form evens
            // out count as one and fail the size check.
            std::set<std::string> seen;
            for (const auto& choice : question.choices) {
                EXPECT_FALSE(choice.empty()) << question.item->key;
                seen.insert(match_form(choice));
            }
            EXPECT_EQ(seen.size(), 4u) << question.item->key;
            // Looks up which other items of the same system a wrong choice could have come from.
            // Items that read alike are each counted, so the total is not exactly three for each
            // question.
            for (const auto& other : catalogue.items) {
                if (&other == question.item || other.text.empty()) continue;
                std::string reads = question.kind == QuestionKind::NameIt ? other.title : describing_sentence(other);
                for (int i = 0; i < 4; ++i)
                    if (i != question.answer && question.choices[static_cast<size_t>(i)] == reads && other.system == question.item->system) {
                        ++distractors;
                        same_kind += other.kind == question.item->kind ? 1 : 0;
                    }
            }
            // The right choice is the item's; a name-it prompt never gives the name away.
            const auto& right = question.choices[static_cast<size_t>(question.answer)];
            if (question.kind == QuestionKind::NameIt) {
                EXPECT_EQ(right, question.item->title);
                // The added space limits the match to places where a space follows the name, so a
                // longer word that merely begins with it is not counted.
                EXPECT_EQ(match_form(question.prompt).find(match_form(question.item->title) + " "), std::string::npos)
                    << question.prompt;
            } else {
                EXPECT_EQ(right, describing_sentence(*question.item));
                EXPECT_EQ(question.prompt, question.item->title);
            }
            // Every third question is answered wrongly with the next slot, wrapping from 3 to 0,
            // so the choices are checked with both kinds of answer in the record.
            round.answer(q % 3 == 0 ? (question.answer + 1) % 4 : question.answer);
        }
        // Sixty questions with three wrong choices each give 180 to look up.
        EXPECT_GT(distractors, 150) << system << ": distractors come from the item's own system";
        // More than 80 percent in whole numbers: of 180 distractors, at least 145 must share the
        // kind, as 1450 > 1440.
        EXPECT_GT(same_kind * 10, distractors * 8) << system << ": and mostly from the same kind";
    }
}

TEST(PracticeRoundTest, ARoundScoresTenQuestionsThenStartsAgain) {
    LearnerRecord record;
    PracticeRound round(shipped_catalogue(), "heart", record, 9);
    for (int q = 1; q <= PracticeRound::kRoundLength; ++q) {
        round.next_question();
        EXPECT_FALSE(round.round_over());
        // The first seven are answered rightly and the last three wrongly, which gives the score
        // of 7 out of 10 below.
        bool right = round.answer(q <= 7 ? round.question().answer : (round.question().answer + 1) % 4);
        EXPECT_EQ(right, q <= 7);
        // Offers the right choice again: after a wrong answer the result must stay false, so a
        // miss cannot be repaired.
        EXPECT_EQ(round.answer(round.question().answer), right) << "a second answer changes nothing";
    }
    EXPECT_TRUE(round.round_over());
    EXPECT_EQ(round.right(), 7);
    EXPECT_EQ(round.asked(), 10);
    // Ten turns after twenty calls to answer: the repeated ones were not rated.
    EXPECT_EQ(record.turn, 10);
    auto progress = round.progress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].name, "Heart");
    EXPECT_GT(progress[0].total, 20);
    round.next_question();
    // asked() counts the question on show, so it is 1 before the new round has any answer.
    EXPECT_EQ(round.asked(), 1);
    EXPECT_EQ(round.right(), 0);
}

TEST(PracticeRoundTest, TheSameSeedAndRecordAskTheSameQuestions) {
    auto run = [](std::uint64_t seed) {
        // Each run needs its own fresh record, because the answers change the ratings that steer
        // later questions.
        LearnerRecord record;
        PracticeRound round(shipped_catalogue(), "", record, seed);
        std::vector<std::string> asked;
        for (int q = 0; q < 15; ++q) {
            round.next_question();
            // The kind is part of the entry, so runs that pick the same items but ask them
            // differently do not compare equal.
            asked.push_back(round.question().item->key + question_kind_name(round.question().kind));
            // Slots 0 and 1 in turn, whatever is right, so the mix of right and wrong answers
            // depends on where the round put the right choice.
            round.answer(q % 2);
        }
        return asked;
    };
    EXPECT_EQ(run(4), run(4));
    EXPECT_NE(run(4), run(5));
}

// The heart's items that name a part of its model.
std::vector<std::string> heart_parts() {
    std::vector<std::string> keys;
    for (const auto& item : shipped_catalogue().items)
        if (item.system == "heart" && !item.part.empty()) keys.push_back(item.key);
    return keys;
}

TEST(PracticeRoundTest, FindItIsAskedOfFindableItemsOnlyAndMixedWithTheOtherKinds) {
    const auto findable = heart_parts();
    ASSERT_GE(findable.size(), 8u);
    for (bool with_model : {true, false}) {
        LearnerRecord record;
        // The last argument lists the keys that may be asked as find it; an empty list stands for
        // a screen without a model.
        PracticeRound round(shipped_catalogue(), "heart", record, 3, with_model ? findable : std::vector<std::string>{});
        int find_it = 0, others_of_findable = 0;
        for (int q = 0; q < 120; ++q) {
            round.next_question();
            const auto& question = round.question();
            bool is_findable = std::find(findable.begin(), findable.end(), question.item->key) != findable.end();
            if (question.kind != QuestionKind::FindIt) {
                others_of_findable += is_findable ? 1 : 0;
                round.answer(question.answer);
                continue;
            }
            ++find_it;
            // A copy, taken before the answers below change the item's entry in the record.
            const ItemRecord before = record.item(question.item->key);
            EXPECT_TRUE(with_model && is_findable) << question.item->key;
            EXPECT_EQ(question.prompt, question.item->title);
            // A choice does not answer it; a tap on another part is wrong, and only the first tap counts.
            EXPECT_FALSE(round.answer(question.answer));
            EXPECT_FALSE(round.answered());
            // The wrong tap is on the aorta, unless the aorta is what was asked for.
            EXPECT_FALSE(round.answer_part(question.item->part == "aorta" ? "left_ventricle" : "aorta", 0.1));
            EXPECT_FALSE(round.answer_part(question.item->part, 0.1));
            EXPECT_FALSE(round.answered_right());
            // Three attempts were made, but only the first tap is rated: one more asked and none
            // more right.
            EXPECT_EQ(record.item(question.item->key).asked, before.asked + 1);
            EXPECT_EQ(record.item(question.item->key).right, before.right);
        }
        if (with_model) {
            EXPECT_GT(find_it, 15) << "find it takes its share of the findable items' questions";
            // Compares with half the find-it count in whole numbers: 40 find-it questions need at
            // least 21 of the other kinds on findable items.
            EXPECT_GT(others_of_findable, find_it / 2) << "and they are still asked the other ways";
        } else {
            EXPECT_EQ(find_it, 0);
        }
    }
}

TEST(PracticeRoundTest, APartMissedOnTheModelComesBackSoonerThanOneFound) {
    LearnerRecord record;
    PracticeRound round(shipped_catalogue(), "heart", record, 11, heart_parts());
    std::string missed, found;
    // For each item, the numbers of the questions that asked it, in rising order and whatever
    // their kind.
    std::map<std::string, std::vector<int>> asked_at;
    for (int q = 0; q < 80; ++q) {
        round.next_question();
        const auto& question = round.question();
        const std::string& key = question.item->key;
        asked_at[key].push_back(q);
        // The first find-it question is missed on purpose and the next one about another item is
        // answered rightly. Everything else is answered rightly too, so the miss is the only wrong
        // answer in the record.
        if (question.kind == QuestionKind::FindIt && missed.empty()) {
            missed = key;
            round.answer_part(question.item->part == "aorta" ? "left_ventricle" : "aorta", 0.1);
        } else if (question.kind == QuestionKind::FindIt && found.empty() && key != missed) {
            found = key;
            EXPECT_TRUE(round.answer_part(question.item->part, 0.1));
        } else if (question.kind == QuestionKind::FindIt) {
            round.answer_part(question.item->part, 0.1);
        } else {
            round.answer(question.answer);
        }
    }
    ASSERT_FALSE(missed.empty());
    ASSERT_FALSE(found.empty());
    // The distance between an item's first two askings: asked at 4 and 9 gives 5. An item asked
    // only once gets 1000, more than 80 questions can produce, so it counts as the longest gap.
    auto gap_after_first = [&](const std::string& key) { return asked_at[key].size() < 2 ? 1000 : asked_at[key][1] - asked_at[key][0]; };
    EXPECT_LT(gap_after_first(missed), gap_after_first(found));
    EXPECT_LE(gap_after_first(missed), 8) << "back once its rest is over";
}

TEST(PracticeRoundTest, NameBlanking) {
    // A leading "The" in the title is not blanked, upper and lower case match, and plurals go with
    // the name. Other forms such as "aortic" stay, and a title of two words is not blanked where
    // only one of them appears.
    struct Case {
        const char* text;
        const char* title;
        const char* blanked;
    } cases[] = {
        {"The heart is a pump. Hearts beat.", "The heart", "The _____ is a pump. _____ beat."},
        {"The right atrium receives blood.", "Right atrium", "The _____ receives blood."},
        {"The aorta and two aortas; the aortic arch.", "Aorta", "The _____ and two _____; the aortic arch."},
        {"Ribs protect.", "Rib cage", "Ribs protect."},
    };
    for (const auto& c : cases) EXPECT_EQ(without_name(c.text, c.title), c.blanked) << c.text;
}

}  // namespace
}  // namespace soma::learn
