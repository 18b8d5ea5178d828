/*
 * Runs a practice panel: shows one question at a time from a PracticeRound, takes the answer from
 * a button or from a tap on the model, saves the record and redraws. Opening sets up library,
 * record, overlay and round in that order; answers, Next and Progress are ignored until a round
 * exists. What is on screen follows from the round and two flags, summary_ and progress_, so a
 * view is rebuilt from that state rather than restored.
 */
#include "learn/practice_card.hpp"

#include <utility>

#include "learn/learn_text.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/part_view.hpp"
#include "platform/transform.hpp"

namespace soma::learn {

namespace {
// Choices up to this long fit an answer button in the heading style.
constexpr std::size_t kShortChoice = 40;
}  // namespace

// Null when the panel has no such child. Model and Progress may be absent, but Header, Prompt,
// Answer1 to Answer4, Feedback and Summary are used unchecked, as is Target once a find it
// question shows.
std::shared_ptr<SceneObject> PracticeCard::part(const std::string& name) const { return Panel->find_child(name); }

// Empty when no data folder is configured; practice then runs on a record kept in memory, and the
// callers skip loading and saving.
std::filesystem::path PracticeCard::record_file() const {
    const auto& folder = engine().config().data_dir;
    return folder.empty() ? folder : folder / kRecordFileName;
}

void PracticeCard::Open() { open_with_seed(static_cast<std::uint64_t>(engine().random().range(0, 1 << 30))); }

void PracticeCard::open_with_seed(std::uint64_t seed) {
    library_ = learn_library(engine());  // built at the first Open; the same one unless the language changed
    if (!record_) record_ = record_file().empty() ? LearnerRecord{} : load_record(record_file(), &engine().log());
    overlay_.open(*Panel);  // first: the screens under it would hide parts of the card's model
    progress_ = false;
    label_progress_button();
    // The round works on the library and record taken above, so both must be set first.
    // findable_items() also needs library_, and the overlay already open, to test what can be
    // seen.
    round_ = std::make_unique<PracticeRound>(library_->catalogue, System, *record_, seed, findable_items());
    summary_ = false;
    if (round_->ready()) round_->next_question();
    show_question();
}

// Keeps round_ and record_: OnFrame idles while the overlay is closed, and the next Open builds a
// new round over the same record.
void PracticeCard::Close() { overlay_.close(*Panel); }

std::shared_ptr<SceneObject> PracticeCard::model() const {
    auto model = part("Model");
    return model && model->mesh && !model->mesh->parts.empty() ? model : nullptr;
}

// Tests the parts from the rest pose, the same start bring_into_sight uses, so that a part listed
// here can be brought forward later. Without a model the list is empty.
std::vector<std::string> PracticeCard::findable_items() {
    std::vector<std::string> keys;
    auto model = this->model();
    if (!model) return keys;
    if (!rest_rotation_) rest_rotation_ = model->transform.local_rotation;
    model->transform.local_rotation = *rest_rotation_;
    // Seen as the learner will see it: shown, turned to bring the part forward when it is hidden.
    const bool was_active = model->active_self();
    model->set_active(true);
    // turn_to_face gives an optional angle and its presence is what counts here: a turn of 0
    // degrees, for a part already in sight, keeps the item.
    for (const auto& item : library_->catalogue.items)
        if (!item.part.empty() && item.system == System && model->mesh->find_part(item.part) &&
            turn_to_face(engine(), model, item.part))
            keys.push_back(item.key);
    model->set_active(was_active);
    return keys;
}

void PracticeCard::bring_into_sight(const std::shared_ptr<SceneObject>& model, const std::string& part) {
    // Starting from the rest pose keeps turns from adding up: after a question turned by 90
    // degrees, the next one that needs 30 stands at 30, not 120.
    if (!rest_rotation_) rest_rotation_ = model->transform.local_rotation;
    model->transform.local_rotation = *rest_rotation_;
    model->mesh->view.turn_left = 0.0f;
    // At once, not as a turn to watch: the question must not point at its answer.
    if (auto turn = turn_to_face(engine(), model, part); turn && *turn != 0.0f)
        model->transform.rotate_about_world_axis(kWorldUp, glm::radians(*turn));
}

// Polls the model's view for a pick and acts on it just while an open card shows a find it
// question that neither the summary nor the progress view covers. Emptying the pick as it is read
// makes one tap answer once.
void PracticeCard::OnFrame() {
    auto model = this->model();
    if (!model || !model->mesh || !overlay_.is_open() || summary_ || progress_ || !round_ || !round_->has_question()) return;
    const PracticeQuestion& question = round_->question();
    if (question.kind != QuestionKind::FindIt) return;
    PartView& view = model->mesh->view;
    if (!round_->answered()) {
        // The part view names what a tap on the model picked; a tap beside it picks nothing.
        if (!view.picked.empty()) answer_tap(std::exchange(view.picked, std::string()));
    } else if (view.highlighted != question.item->part) {
        // Once answered, the right part stays lit whatever the learner taps next.
        show_part(engine(), model, question.item->part, std::nullopt, true);
    }
}

void PracticeCard::answer_tap(const std::string& part) {
    const auto& parts = model()->mesh->parts;
    // The second argument is the chance of hitting one given part blindly: with 20 parts, 1 / 20 =
    // 0.05. An empty list gives 0 instead of a division by zero.
    round_->answer_part(part, parts.empty() ? 0.0 : 1.0 / static_cast<double>(parts.size()));
    if (!record_file().empty()) save_record(record_file(), *record_, &engine().log());
    show_question();
}

// Model and Target appear and go together, and either may be absent. The highlight is cleared
// before the model is hidden, so it is not still there when the model is shown again.
void PracticeCard::show_model(bool shown) {
    auto model = this->model();
    if (model && !shown) clear_part(engine(), *model);  // and its card
    if (model) model->set_active(shown);
    if (auto target = part("Target")) target->set_active(shown);
}

// Runs once to ask and again after the tap to give the verdict. It also runs on return from the
// progress view, which puts the model of an unanswered question back in its starting pose.
void PracticeCard::show_find_it(const PracticeQuestion& question) {
    const auto& content = engine().content();
    for (const char* name : {"Prompt", "Feedback", "Answer1", "Answer2", "Answer3", "Answer4"}) part(name)->set_active(false);
    show_model(true);
    auto model = this->model();
    std::string said = say(content, "learn.find.target", {{"name", question.prompt}});
    if (round_->answered()) {
        // The right part is lit on the model and named on its card; the verdict says what the tap was.
        show_part(engine(), model, question.item->part, std::nullopt, true);
        const MeshPart* tapped = model->mesh->find_part(round_->tapped());
        std::string tapped_name = tapped ? content.find(tapped->key + ".title").value_or(tapped->name) : round_->tapped();
        said = round_->answered_right() ? say(content, "learn.find.right", {{"answer", question.item->title}})
                                        : say(content, "learn.find.wrong", {{"answer", question.item->title}, {"tapped", tapped_name}});
    } else {
        bring_into_sight(model, question.item->part);
        clear_part(engine(), *model);
        // A pick left from before this question would be taken by OnFrame as its answer.
        model->mesh->view.picked.clear();
    }
    said += "\n" + say(content, "learn.feedback.progress", {{"asked", std::to_string(round_->asked())},
                                                           {"round", std::to_string(PracticeRound::kRoundLength)},
                                                           {"right", std::to_string(round_->right())}});
    part("Target")->ui->text = said;
}

// Takes the first choice only: once the question is answered, or while the summary or progress
// view is up, a tap changes nothing and saves nothing.
void PracticeCard::answer(int index) {
    if (!round_ || !round_->has_question() || round_->answered() || summary_ || progress_) return;
    round_->answer(index);
    if (!record_file().empty()) save_record(record_file(), *record_, &engine().log());
    show_question();
}

void PracticeCard::Next() {
    if (progress_) {
        Progress();
        return;
    }
    if (!round_ || !round_->ready()) return;
    // Tested before another question is asked for, and skipped when the summary is already up;
    // otherwise Next on the summary would keep showing it again.
    if (!summary_ && round_->round_over()) {
        show_summary();
        return;
    }
    if (!summary_ && round_->has_question() && !round_->answered()) return;  // answer first
    summary_ = false;
    round_->next_question();
    show_question();
}

void PracticeCard::show_question() {
    const auto& content = engine().content();
    part("Summary")->set_active(false);
    if (!round_->has_question()) {
        show_model(false);
        part("Header")->ui->text = say(content, "learn.too_few");
        part("Prompt")->ui->text = "";
        for (int i = 1; i <= 4; ++i) part("Answer" + std::to_string(i))->set_active(false);
        part("Feedback")->ui->text = "";
        return;
    }
    const PracticeQuestion& question = round_->question();
    part("Header")->ui->text = say(content, question.kind == QuestionKind::NameIt      ? "learn.kind.name_it"
                                            : question.kind == QuestionKind::WhichIsTrue ? "learn.kind.which_true"
                                                                                         : "learn.kind.find_it");
    if (question.kind == QuestionKind::FindIt) {
        show_find_it(question);
        return;
    }
    show_model(false);
    part("Feedback")->set_active(true);
    part("Prompt")->set_active(true);
    part("Prompt")->ui->text = question.prompt;
    const bool answered = round_->answered();
    for (int i = 0; i < 4; ++i) {
        auto button = part("Answer" + std::to_string(i + 1));
        const std::string& choice = question.choices[static_cast<size_t>(i)];
        button->set_active(!choice.empty());
        button->ui->text = choice;
        // The four buttons are reused, so the style given to an earlier right answer has to be
        // reset before this question is drawn.
        button->ui->style = TextStyle::Caption;
        if (!answered) continue;
        // The right answer stands out; a wrong choice is marked as the learner's.
        if (i == question.answer) {
            // A name stands out in the heading style; a sentence would not fit in it.
            button->ui->style = choice.size() <= kShortChoice ? TextStyle::Title : TextStyle::Body;
            button->ui->text = say(content, "learn.mark.right", {{"choice", choice}});
        } else if (i == round_->chosen()) {
            button->ui->text = say(content, "learn.mark.yours", {{"choice", choice}});
        }
    }
    std::string feedback;
    if (answered) {
        bool right = round_->chosen() == question.answer;
        feedback = right ? say(content, "learn.feedback.right")
                         : say(content, "learn.feedback.wrong", {{"answer", question.kind == QuestionKind::NameIt ? question.item->title : say(content, "learn.feedback.marked")}});
        feedback += " ";
    }
    feedback += say(content, "learn.feedback.progress", {{"asked", std::to_string(round_->asked())},
                                                          {"round", std::to_string(PracticeRound::kRoundLength)},
                                                          {"right", std::to_string(round_->right())}});
    part("Feedback")->ui->text = feedback;
}

void PracticeCard::show_summary() {
    summary_ = true;
    show_model(false);
    part("Feedback")->set_active(true);
    const auto& content = engine().content();
    part("Header")->ui->text = say(content, "learn.practise.title");
    part("Prompt")->set_active(false);
    for (int i = 1; i <= 4; ++i) part("Answer" + std::to_string(i))->set_active(false);
    std::string text = say(content, "learn.summary.round", {{"right", std::to_string(round_->right())}, {"asked", std::to_string(round_->asked())}});
    text += "\n\n" + say(content, "learn.summary.progress");
    for (const auto& entry : round_->progress())
        text += "\n" + say(content, "learn.summary.system", {{"system", entry.name}, {"mastered", std::to_string(entry.mastered)},
                                                             {"total", std::to_string(entry.total)}});
    part("Summary")->set_active(true);
    part("Summary")->ui->text = text;
    part("Feedback")->ui->text = say(content, "learn.summary.again");
}

// The flag flips before the redraw because the caption and the choice of view depend on it.
// Leaving redraws from round_ and summary_, which the progress view does not change.
void PracticeCard::Progress() {
    if (!round_ || !overlay_.is_open()) return;
    progress_ = !progress_;
    label_progress_button();
    if (progress_) show_progress();
    else if (summary_) show_summary();
    else show_question();
}

std::vector<SystemProgress> PracticeCard::progress() const {
    if (!library_ || !record_) return {};
    // The empty system asks for every system, even on a card whose System names one.
    return mastery_by_system(library_->catalogue, *record_, "");
}

void PracticeCard::label_progress_button() {
    if (auto button = part("Progress")) button->ui->text = say(engine().content(), progress_ ? "learn.progress.back" : "learn.progress");
}

// Writes into the same Summary child as show_summary, so going back to the summary has to build
// its text again.
void PracticeCard::show_progress() {
    const auto& content = engine().content();
    show_model(false);
    part("Header")->ui->text = say(content, "learn.progress.title");
    part("Prompt")->set_active(false);
    for (int i = 1; i <= 4; ++i) part("Answer" + std::to_string(i))->set_active(false);
    std::string text;
    for (const auto& entry : progress())
        text += (text.empty() ? "" : "\n") + say(content, "learn.summary.system", {{"system", entry.name}, {"mastered", std::to_string(entry.mastered)},
                                                                                   {"total", std::to_string(entry.total)}});
    part("Summary")->set_active(true);
    part("Summary")->ui->text = text;
    part("Feedback")->set_active(true);
    part("Feedback")->ui->text = say(content, "learn.progress.hint");
}

}  // namespace soma::learn
