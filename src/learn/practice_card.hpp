// PracticeCard: the practice screen of a scene. Asks adaptive four-way questions over the
// scene's system (every system on home), shows at once whether an answer was right, sums up
// each round with the learner's progress, and keeps the learner's record in the data folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "learn/learn_library.hpp"
#include "learn/learner_record.hpp"
#include "learn/overlay.hpp"
#include "learn/practice_round.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma::learn {

class PracticeCard : public SceneScript {
public:
    Ref<SceneObject> Panel;  // the practice screen: Header, Prompt, Answer1..4, Feedback, Summary, Next
    std::string System;      // the system practised; "" for all

    // Opens the practice screen with a question.
    void Open();
    // Closes it; the screen under it is as it was.
    void Close();
    // Answers with choice k of the question on show.
    void Answer1() { answer(0); }
    void Answer2() { answer(1); }
    void Answer3() { answer(2); }
    void Answer4() { answer(3); }
    // After an answer: the next question, or the round's summary after its last one.
    void Next();

    // --- For frontends and sessions ---
    // Opens with questions drawn from `seed` rather than from the engine's random numbers.
    void open_with_seed(std::uint64_t seed);
    // The round on show, or null before Open.
    const PracticeRound* round() const { return round_.get(); }
    bool showing_summary() const { return summary_; }
    // The learner's record, once read (at the first Open).
    const LearnerRecord* record() const { return record_ ? &*record_ : nullptr; }

private:
    void answer(int index);
    void show_question();
    void show_summary();
    std::shared_ptr<SceneObject> part(const std::string& name) const;
    std::filesystem::path record_file() const;

    std::shared_ptr<const LearnLibrary> library_;  // taken at Open
    std::optional<LearnerRecord> record_;
    std::unique_ptr<PracticeRound> round_;
    Overlay overlay_;
    bool summary_ = false;
};

}  // namespace soma::learn
