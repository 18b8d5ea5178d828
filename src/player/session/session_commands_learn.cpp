// The session commands of search and practice:
//   type "TEXT" (\b a backspace) · search "WORDS" · choose N · expect result N "TITLE" · expect results N
//   practise [seed N] · answer N|right|wrong · answer part NAME (a tap on that part, for find it) · next
//   progress (the progress view, and back)
//   expect question name-it|which-true|find-it [ITEM] · expect score RIGHT ASKED
//   expect mastered SYSTEM N · expect record ITEM ASKED RIGHT · expect answers N
#include <memory>

#include "learn/practice_card.hpp"
#include "learn/search_field.hpp"
#include "platform/part_pick.hpp"
#include "platform/part_view.hpp"
#include "player/session/session_runner.hpp"

namespace soma {

namespace {

using learn::PracticeCard;
using learn::SearchField;

// Frames a chosen result may take: its scene's load, then one frame a tap.
constexpr int kMaxOpeningFrames = 40;

std::shared_ptr<SearchField> search_field(SessionRunner& r) {
    return std::dynamic_pointer_cast<SearchField>(r.instance("SearchField"));
}

std::shared_ptr<PracticeCard> practice_card(SessionRunner& r) {
    return std::dynamic_pointer_cast<PracticeCard>(r.instance("PracticeCard"));
}

const learn::PracticeRound& open_round(SessionRunner& r) {
    auto card = practice_card(r);
    if (!card->round() || !card->round()->has_question()) throw SessionError("no practice question on show: use practise first");
    return *card->round();
}

int slot(const std::string& word, int slots) {
    double n = SessionRunner::number(word);
    if (n < 1 || n > slots || n != static_cast<int>(n)) throw SessionError("expected 1 to " + std::to_string(slots) + ", found '" + word + "'");
    return static_cast<int>(n);
}

// Taps part `part` of the model on show where the learner sees it, as a finger would: the part
// view picks it and the practice card takes the pick in the frame after.
void tap_part(SessionRunner& r, const std::string& part) {
    auto models = part_models(r.engine());
    if (models.empty()) throw SessionError("no model with named parts is visible");
    if (!models.front()->mesh->find_part(part)) throw SessionError("the model has no part '" + part + "'");
    auto point = part_tap_point(r.engine(), models.front(), part);
    if (!point) throw SessionError("part " + part + " is hidden from the viewer: nothing to tap");
    Input& input = r.engine().input();
    input.pointer_down(point->x, point->y);
    r.frames(1);
    input.pointer_up();
    r.frames(2);
}

// A part of the model on show other than `part` that the learner can tap.
std::string other_part(SessionRunner& r, const std::string& part) {
    auto models = part_models(r.engine());
    if (!models.empty())
        for (const auto& name : parts_facing_viewer(r.engine(), models.front()))
            if (name != part) return name;
    throw SessionError("no other part of the model can be tapped");
}

// "\b" in a session's text stands for the backspace key.
std::string with_backspaces(std::string text) {
    for (size_t at = text.find("\\b"); at != std::string::npos; at = text.find("\\b", at + 1)) text.replace(at, 2, "\b");
    return text;
}

}  // namespace

void add_learn_commands(SessionCommands& table) {
    table.commands["type"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 1) throw SessionError("usage: type \"TEXT\" (\\b for a backspace)");
        r.engine().input().type_text(with_backspaces(a[0]));
        r.frames(1);
    };
    table.commands["search"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 1) throw SessionError("usage: search \"WORDS\"");
        auto field = search_field(r);
        r.engine().call_handler(*field, "Open");
        r.engine().input().type_text(a[0]);
        r.frames(1);
    };
    table.commands["choose"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 1) throw SessionError("usage: choose N");
        int n = slot(a[0], SearchField::kSlots);
        auto field = search_field(r);
        if (static_cast<size_t>(n) > field->results().size())
            throw SessionError("there are " + std::to_string(field->results().size()) + " results, not " + std::to_string(n));
        // Tapped as a learner taps it; then the load, and the taps of its route, one a frame.
        r.engine().input().tap(r.object_at(field->Panel->path() + "/Result" + std::to_string(n)));
        r.frames(3);
        for (int i = 0; i < kMaxOpeningFrames && search_field(r)->opening(); ++i) r.frames(1);
        r.frames(1);
    };
    table.expectations["result"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 2) throw SessionError("usage: expect result N \"TITLE\"");
        int n = slot(a[0], SearchField::kSlots);
        const auto& results = search_field(r)->results();
        if (static_cast<size_t>(n) > results.size())
            throw ExpectationFailed("there are only " + std::to_string(results.size()) + " results for '" + search_field(r)->query() + "'");
        const auto& title = results[static_cast<size_t>(n - 1)].item->title;
        if (title != a[1]) throw ExpectationFailed("result " + a[0] + " is '" + title + "' (" + results[static_cast<size_t>(n - 1)].item->key + ")");
    };
    table.expectations["results"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 1) throw SessionError("usage: expect results N");
        auto count = search_field(r)->results().size();
        if (static_cast<double>(count) != SessionRunner::number(a[0])) throw ExpectationFailed(std::to_string(count) + " results");
    };

    table.commands["practise"] = [](SessionRunner& r, const Words& a) {
        auto card = practice_card(r);
        if (a.empty()) r.engine().call_handler(*card, "Open");
        else if (a.size() == 2 && a[0] == "seed") card->open_with_seed(static_cast<std::uint64_t>(SessionRunner::number(a[1])));
        else throw SessionError("usage: practise [seed N]");
        r.frames(1);
    };
    table.commands["answer"] = [](SessionRunner& r, const Words& a) {
        const auto& question = open_round(r).question();
        auto card = practice_card(r);
        if (question.kind == learn::QuestionKind::FindIt && (card->showing_summary() || card->showing_progress())) {
            r.frames(1);  // the model is put away: as for a choice there, the card takes no answer
            return;
        }
        if (question.kind == learn::QuestionKind::FindIt) {
            // Answered on the model: by the part's name, or the right part, or another one.
            if (a.size() == 2 && a[0] == "part") tap_part(r, a[1]);
            else if (a.size() == 1 && a[0] == "right") tap_part(r, question.item->part);
            else if (a.size() == 1 && a[0] == "wrong") tap_part(r, other_part(r, question.item->part));
            else throw SessionError("a find-it question is answered on the model: answer part NAME|right|wrong");
            return;
        }
        if (a.size() != 1) throw SessionError("usage: answer N|right|wrong (answer part NAME for find-it)");
        int n = 0;
        if (a[0] == "right") n = question.answer + 1;
        else if (a[0] == "wrong") n = question.answer == 0 ? 2 : 1;
        else n = slot(a[0], 4);
        r.engine().call_handler(*practice_card(r), "Answer" + std::to_string(n));
        r.frames(1);
    };
    table.commands["next"] = [](SessionRunner& r, const Words& a) {
        if (!a.empty()) throw SessionError("usage: next");
        r.engine().call_handler(*practice_card(r), "Next");
        r.frames(1);
    };
    table.commands["progress"] = [](SessionRunner& r, const Words& a) {
        if (!a.empty()) throw SessionError("usage: progress");
        r.engine().call_handler(*practice_card(r), "Progress");
        r.frames(1);
    };
    table.expectations["question"] = [](SessionRunner& r, const Words& a) {
        if (a.empty() || a.size() > 2) throw SessionError("usage: expect question name-it|which-true|find-it [ITEM]");
        const auto& question = open_round(r).question();
        std::string kind = learn::question_kind_name(question.kind);
        if (kind != a[0] || (a.size() == 2 && question.item->key != a[1]))
            throw ExpectationFailed("the question is " + kind + " on " + question.item->key);
    };
    table.expectations["score"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 2) throw SessionError("usage: expect score RIGHT ASKED");
        const auto& round = open_round(r);
        if (round.right() != SessionRunner::number(a[0]) || round.asked() != SessionRunner::number(a[1]))
            throw ExpectationFailed("the score is " + std::to_string(round.right()) + " of " + std::to_string(round.asked()));
    };
    table.expectations["record"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 3) throw SessionError("usage: expect record ITEM ASKED RIGHT");
        const auto* record = practice_card(r)->record();
        if (!record) throw SessionError("no record read yet: use practise first");
        auto item = record->item(a[0]);
        if (item.asked != SessionRunner::number(a[1]) || item.right != SessionRunner::number(a[2]))
            throw ExpectationFailed(a[0] + " was asked " + std::to_string(item.asked) + " times, " + std::to_string(item.right) + " right");
    };
    table.expectations["answers"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 1) throw SessionError("usage: expect answers N");
        const auto* record = practice_card(r)->record();
        if (!record) throw SessionError("no record read yet: use practise first");
        if (record->turn != SessionRunner::number(a[0])) throw ExpectationFailed(std::to_string(record->turn) + " answers in the record");
    };
    table.expectations["mastered"] = [](SessionRunner& r, const Words& a) {
        if (a.size() != 2) throw SessionError("usage: expect mastered SYSTEM N");
        if (!practice_card(r)->record()) throw SessionError("no record read yet: use practise first");
        for (const auto& entry : practice_card(r)->progress())
            if (entry.system == a[0]) {
                if (entry.mastered != SessionRunner::number(a[1]))
                    throw ExpectationFailed(std::to_string(entry.mastered) + " of " + std::to_string(entry.total) + " mastered in " + a[0]);
                return;
            }
        throw ExpectationFailed("no system '" + a[0] + "' to practise");
    };
}

}  // namespace soma
