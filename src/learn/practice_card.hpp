// PracticeCard: the practice screen of a scene. Asks adaptive questions over the scene's system
// (every system on home): four-way ones, and in a system "find it" on the card's own model,
// answered by a tap on a part. Shows at once whether an answer was right, sums up each round
// with the learner's progress, and keeps the learner's record in the data folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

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
    // The practice screen: Header, Prompt, Answer1..4, Feedback, Summary, Next; in a system also
    // Model (the system's model of parts, tapped for find it), Target (what to find) and Named.
    Ref<SceneObject> Panel;
    std::string System;  // the system practised; "" for all

    // A find it question takes the part a tap on the model picked.
    void OnFrame() override;
    // Opens the practice screen with a question.
    void Open();
    // Closes it; the screen under it is as it was.
    void Close();
    // Answers with choice k of the question on show.
    void Answer1() { answer(0); }
    void Answer2() { answer(1); }
    void Answer3() { answer(2); }
    void Answer4() { answer(3); }
    // After an answer: the next question, or the round's summary after its last one; on the
    // progress view, back to where the learner was.
    void Next();
    // Shows the learner's progress per system (mastered of all items), at any time; again, back
    // to the question or summary as it was.
    void Progress();

    // --- For frontends and sessions ---
    // Opens with questions drawn from `seed` rather than from the engine's random numbers.
    void open_with_seed(std::uint64_t seed);
    // The round on show, or null before Open.
    const PracticeRound* round() const { return round_.get(); }
    bool showing_summary() const { return summary_; }
    bool showing_progress() const { return progress_; }
    // Per system, every system: how many items the learner's record counts as mastered, of how
    // many; empty before Open.
    std::vector<SystemProgress> progress() const;
    // The learner's record, once read (at the first Open).
    const LearnerRecord* record() const { return record_ ? &*record_ : nullptr; }

private:
    void answer(int index);
    void answer_tap(const std::string& part);
    // The items whose part the learner can see on the card's model, as it stands or turned.
    std::vector<std::string> findable_items();
    // Sets the card's model as it stood at load, then turned about the vertical until `part` is
    // in sight (not at all when it is).
    void bring_into_sight(const std::shared_ptr<SceneObject>& model, const std::string& part);
    // The card's model of parts, or null where there is none (home).
    std::shared_ptr<SceneObject> model() const;
    void show_model(bool shown);
    void show_find_it(const PracticeQuestion& question);
    void show_question();
    void show_summary();
    void show_progress();
    // The caption of the Progress button: what a tap on it does.
    void label_progress_button();
    std::shared_ptr<SceneObject> part(const std::string& name) const;
    std::filesystem::path record_file() const;

    std::shared_ptr<const LearnLibrary> library_;  // taken at Open
    std::optional<LearnerRecord> record_;
    std::unique_ptr<PracticeRound> round_;
    Overlay overlay_;
    bool summary_ = false;
    bool progress_ = false;  // the progress view covers the question or summary
    std::optional<glm::quat> rest_rotation_;  // of the card's model, as loaded
};

}  // namespace soma::learn
