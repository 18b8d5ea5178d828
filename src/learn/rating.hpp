// Rating: an Elo-style estimate of what the learner knows of each item and how hard each item
// is, updated after every answer, and the choice of the next item from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "learn/learner_record.hpp"

namespace soma::learn {

// A four-way choice is right by chance this often.
inline constexpr double kGuessChance = 0.25;

// The chance that the learner knows `key` now (0..1): the ratings, with what was learned
// fading over the questions since it was last asked.
double chance_known(const LearnerRecord& record, const std::string& key);
// The chance of a right answer to a four-way question on `key`, guessing included.
double chance_right(const LearnerRecord& record, const std::string& key);

// Updates the ratings for an answer to `key` and counts the turn; `guess` is the chance of a
// right answer without knowing (a quarter for four choices, less for a tap among a model's parts).
void rate_answer(LearnerRecord& record, const std::string& key, bool right, double guess = kGuessChance);

// Known well enough to count as mastered: likely known, and answered right at least twice.
bool mastered(const LearnerRecord& record, const std::string& key);

// The next item to ask among `keys` (indexes into it): the one least likely to be answered
// right, leaving out the last few asked, with `jitter` (0..1 per key, from a seeded random)
// breaking near ties. There is always one while `keys` is not empty.
std::size_t choose_next(const LearnerRecord& record, const std::vector<std::string>& keys, const std::vector<double>& jitter);

// How many of the latest questions an item must wait before it is asked again.
std::size_t rest_length(std::size_t pool_size);

}  // namespace soma::learn
