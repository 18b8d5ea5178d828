#include "learn/practice_card.hpp"

#include "learn/learn_text.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace soma::learn {

namespace {
// Choices up to this long fit an answer button in the heading style.
constexpr std::size_t kShortChoice = 40;
}  // namespace

std::shared_ptr<SceneObject> PracticeCard::part(const std::string& name) const { return Panel->find_child(name); }

std::filesystem::path PracticeCard::record_file() const {
    const auto& folder = engine().config().data_dir;
    return folder.empty() ? folder : folder / kRecordFileName;
}

void PracticeCard::Open() { open_with_seed(static_cast<std::uint64_t>(engine().random().range(0, 1 << 30))); }

void PracticeCard::open_with_seed(std::uint64_t seed) {
    library_ = learn_library(engine());  // built at the first Open; the same one unless the language changed
    if (!record_) record_ = record_file().empty() ? LearnerRecord{} : load_record(record_file(), &engine().log());
    round_ = std::make_unique<PracticeRound>(library_->catalogue, System, *record_, seed);
    overlay_.open(*Panel);
    summary_ = false;
    if (round_->ready()) round_->next_question();
    show_question();
}

void PracticeCard::Close() { overlay_.close(*Panel); }

void PracticeCard::answer(int index) {
    if (!round_ || !round_->has_question() || round_->answered() || summary_) return;
    round_->answer(index);
    if (!record_file().empty()) save_record(record_file(), *record_, &engine().log());
    show_question();
}

void PracticeCard::Next() {
    if (!round_ || !round_->ready()) return;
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
        part("Header")->ui->text = say(content, "learn.too_few");
        part("Prompt")->ui->text = "";
        for (int i = 1; i <= 4; ++i) part("Answer" + std::to_string(i))->set_active(false);
        part("Feedback")->ui->text = "";
        return;
    }
    const PracticeQuestion& question = round_->question();
    part("Header")->ui->text = say(content, question.kind == QuestionKind::NameIt ? "learn.kind.name_it" : "learn.kind.which_true");
    part("Prompt")->set_active(true);
    part("Prompt")->ui->text = question.prompt;
    const bool answered = round_->answered();
    for (int i = 0; i < 4; ++i) {
        auto button = part("Answer" + std::to_string(i + 1));
        const std::string& choice = question.choices[static_cast<size_t>(i)];
        button->set_active(!choice.empty());
        button->ui->text = choice;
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

}  // namespace soma::learn
