/*
 * Turns one catalogue item into a question by shortening its text, blanking its name and drawing
 * wrong choices from the other items. make_question() drives the rest. Descriptions pass through
 * first_sentences() before without_name(), so the length limit counts the text as written, not the
 * blanks. No state is kept between calls: randomness comes from the caller's generator, which each
 * choice question advances. The question holds a pointer to its item, so the item must outlive it.
 */
#include "learn/practice_question.hpp"

#include <algorithm>
#include <cctype>

#include "learn/portable_random.hpp"
#include "learn/text_match.hpp"

namespace soma::learn {

namespace {

constexpr const char* kBlank = "_____";
constexpr std::size_t kPromptLength = 320;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string first_sentences(const std::string& text, std::size_t length) {
    if (text.size() <= length) return text;
    size_t cut = text.rfind(". ", length);
    // A full stop is used only when it lies beyond a third of the length: for 320, past byte 106.
    // An earlier one would leave too little text, so the cut falls at the last space instead and
    // gets "...".
    if (cut != std::string::npos && cut > length / 3) return text.substr(0, cut + 1);
    cut = text.rfind(' ', length);
    return text.substr(0, cut == std::string::npos ? length : cut) + "...";
}

// What the learner would read as the choice: two choices that read the same are one.
std::string choice_text(QuestionKind kind, const LearnItem& item) {
    return kind == QuestionKind::WhichIsTrue ? describing_sentence(item) : item.title;
}

}  // namespace

const char* question_kind_name(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::NameIt: return "name-it";
        case QuestionKind::WhichIsTrue: return "which-true";
        case QuestionKind::FindIt: return "find-it";
    }
    return "?";
}

std::string without_name(const std::string& text, const std::string& title) {
    std::string name = title;
    if (name.starts_with("The ") || name.starts_with("the ")) name = name.substr(4);
    // Names this short stay in the text; an empty one would be found at every position.
    if (name.size() < 3) return text;
    // Folding swaps one byte for one byte, so a position found in the folded copy also fits
    // `text`, from which the output is taken with its own capitals.
    std::string folded_text(text.size(), ' '), folded_name(name.size(), ' ');
    std::transform(text.begin(), text.end(), folded_text.begin(), lower);
    std::transform(name.begin(), name.end(), folded_name.begin(), lower);
    std::string out;
    size_t from = 0;
    for (size_t at = folded_text.find(folded_name); at != std::string::npos; at = folded_text.find(folded_name, from)) {
        bool starts_word = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        if (!starts_word) {
            // A match inside a longer word is no mention of the name: for "ear" in "heart" this
            // copies "he" and searches on from "art".
            out += text.substr(from, at + 1 - from);
            from = at + 1;
            continue;
        }
        // The plural or possessive goes with it ("ventricles", "heart's").
        size_t end = at + name.size();
        while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '\'')) ++end;
        out += text.substr(from, at - from) + kBlank;
        from = end;
    }
    return out + text.substr(from);
}

std::string describing_sentence(const LearnItem& item) {
    size_t end = item.text.find(". ");
    std::string sentence = end == std::string::npos ? item.text : item.text.substr(0, end + 1);
    return without_name(first_sentences(sentence, kPromptLength), item.title);
}

PracticeQuestion make_question(QuestionKind kind, const LearnItem& item, const std::vector<LearnItem>& items, std::mt19937_64& random) {
    PracticeQuestion question;
    question.kind = kind;
    question.item = &item;
    question.prompt = kind == QuestionKind::NameIt ? without_name(first_sentences(item.text, kPromptLength), item.title) : item.title;
    if (kind == QuestionKind::FindIt) return question;  // answered by a tap on the model

    // Candidates in rings of preference, each ring shuffled.
    std::vector<std::string> taken{match_form(choice_text(kind, item))};
    // Starting both lists with the item keeps it from being drawn as its own distractor. Names are
    // checked as well as sentences: another item with the same title would be a second true answer
    // to "which is true".
    std::vector<std::string> taken_names{match_form(item.title)};
    std::vector<const LearnItem*> picked;
    auto ring = [&](auto&& belongs) {
        std::vector<const LearnItem*> ring_items;
        for (const auto& other : items)
            if (!other.text.empty() && other.kind != ItemKind::System && belongs(other)) ring_items.push_back(&other);
        draw_shuffle(ring_items.begin(), ring_items.end(), random);
        for (const LearnItem* other : ring_items) {
            if (picked.size() == 3) return;
            std::string reads = match_form(choice_text(kind, *other)), name = match_form(other->title);
            if (reads.empty() || std::find(taken.begin(), taken.end(), reads) != taken.end() ||
                std::find(taken_names.begin(), taken_names.end(), name) != taken_names.end())
                continue;
            taken.push_back(reads);
            taken_names.push_back(name);
            picked.push_back(other);
        }
    };
    // The rings overlap, and the taken lists stop an item met in an earlier ring from being picked
    // twice.
    ring([&](const LearnItem& o) { return o.system == item.system && o.kind == item.kind; });
    ring([&](const LearnItem& o) { return o.system == item.system; });
    ring([&](const LearnItem& o) { return o.kind == item.kind; });
    ring([](const LearnItem&) { return true; });

    question.answer = static_cast<int>(draw_below(random, 4));
    size_t next = 0;
    for (int i = 0; i < 4; ++i) {
        // Distractors fill the places around the answer in the order picked: with answer 2 they go
        // to 0, 1 and 3. If only two were found, choice 3 stays empty.
        const LearnItem* shown = i == question.answer ? &item : (next < picked.size() ? picked[next++] : nullptr);
        question.choices[static_cast<size_t>(i)] = shown ? choice_text(kind, *shown) : "";
    }
    return question;
}

}  // namespace soma::learn
