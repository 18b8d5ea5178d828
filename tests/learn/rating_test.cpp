/*
 * Checks the rating rules that decide what is practised next, using made-up item keys and no
 * catalogue. Each simulated question asks choose_next for an index into the pool and passes the
 * answer to rate_answer, which updates the record the next choice is made from. The tests cover
 * how soon an item returns, how long it rests and when it counts as mastered.
 */
#include "learn/rating.hpp"

#include <gtest/gtest.h>

#include <random>

namespace soma::learn {
namespace {

std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("item" + std::to_string(i));
    return out;
}

// Asks questions from `pool` until `key` is asked again; answers everything else rightly.
int questions_until_back(LearnerRecord& record, const std::vector<std::string>& pool, const std::string& key, std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    // A result of 1 means the very next question. The cap ends the search, and 1000 then stands
    // for not coming back.
    for (int asked = 1; asked <= 1000; ++asked) {
        std::vector<double> jitter(pool.size());
        // Fresh jitter for every pool entry at each question, as choose_next takes one value per
        // key.
        for (auto& j : jitter) j = unit(random);
        const std::string& next = pool[choose_next(record, pool, jitter)];
        if (next == key) return asked;
        rate_answer(record, next, true);
    }
    return 1000;
}

TEST(RatingTest, AnItemAnsweredWronglyComesBackSoonerThanOneAnsweredRightly) {
    for (int pool_size : {8, 30, 200}) {
        auto pool = keys(pool_size);
        std::mt19937_64 random(3);
        LearnerRecord wrong_first, right_first;
        rate_answer(wrong_first, "item0", false);
        rate_answer(right_first, "item0", true);
        int wrong_back = questions_until_back(wrong_first, pool, "item0", random);
        int right_back = questions_until_back(right_first, pool, "item0", random);
        EXPECT_LT(wrong_back, right_back) << pool_size << " items";
        // A rest length of 3 asks for a return at question 3 or later.
        EXPECT_GT(wrong_back, static_cast<int>(rest_length(pool.size()) - 1)) << "it rests first";
    }
}

TEST(RatingTest, PracticeNeverRunsOutAndNoItemComesBackWhileItRests) {
    for (int pool_size : {4, 5, 12, 600}) {
        auto pool = keys(pool_size);
        LearnerRecord record;
        std::mt19937_64 random(11);
        std::vector<std::string> history;
        for (int i = 0; i < 2000; ++i) {
            // Equal jitter for all items leaves the choice to the record.
            std::vector<double> jitter(pool.size(), 0.5);
            const std::string& next = pool[choose_next(record, pool, jitter)];
            const size_t rest = rest_length(pool.size());
            // Walks back from the latest question over the rest length. The second bound keeps the
            // index from wrapping below zero while the history is still short.
            for (size_t back = 1; back <= rest && back <= history.size(); ++back)
                ASSERT_NE(history[history.size() - back], next) << pool_size << " items, question " << i;
            history.push_back(next);
            // About one answer in three is wrong, so the rest must hold for missed items as well.
            rate_answer(record, next, random() % 3 != 0);
        }
    }
}

TEST(RatingTest, RightAnswersRaiseKnowledgeUntilMasteredAndWrongOnesLowerIt) {
    LearnerRecord record;
    double before = chance_known(record, "a");
    rate_answer(record, "a", true);
    EXPECT_GT(chance_known(record, "a"), before);
    EXPECT_FALSE(mastered(record, "a")) << "one right answer is not mastery";
    int answers = 1;
    // The limit of 10 ends the loop if mastery never comes; the checks below then fail.
    while (!mastered(record, "a") && answers < 10) {
        rate_answer(record, "a", true);
        ++answers;
    }
    EXPECT_TRUE(mastered(record, "a"));
    EXPECT_LE(answers, 5) << "a few right answers in a row master an item";
    double known = chance_known(record, "a");
    rate_answer(record, "a", false);
    EXPECT_LT(chance_known(record, "a"), known);
    // The extra one is the wrong answer. With a single item in the record, its count and the turn
    // agree.
    EXPECT_EQ(record.item("a").asked, answers + 1);
    EXPECT_EQ(record.turn, answers + 1);
}

}  // namespace
}  // namespace soma::learn
