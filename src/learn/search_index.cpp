#include "learn/search_index.hpp"

#include <algorithm>

#include "learn/text_match.hpp"

namespace soma::learn {

namespace {

// How a query word meets an indexed word, before the field it is in counts.
constexpr int kExactWord = 4;
constexpr int kPrefixWord = 3;
constexpr int kCloseWord = 2;  // minus one per letter of spelling distance beyond the first
// A match in the title counts this many times more than one in the body text.
constexpr int kTitleWeight = 3;
// A title that is the query itself outranks every other kind of match.
constexpr int kExactName = 1000;
// A Latin term that is the query comes next: a name the learner reads ("Femur") stays first
// over a structure whose Latin term it is (the thigh, "femur").
constexpr int kExactLatinName = 500;
constexpr std::size_t kContextLength = 90;

std::string context_line(const LearnItem& item, const std::vector<std::string>& query_words) {
    const std::string& text = item.text.empty() ? item.title : item.text;
    // Start at the first sentence that holds a word of the query, else at the beginning.
    size_t start = 0;
    size_t sentence = 0;
    while (sentence < text.size()) {
        size_t end = text.find(". ", sentence);
        end = end == std::string::npos ? text.size() : end + 1;
        auto words = match_words(std::string_view(text).substr(sentence, end - sentence));
        bool hit = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return std::any_of(query_words.begin(), query_words.end(), [&](const std::string& q) { return w.starts_with(q); });
        });
        if (hit) {
            start = sentence;
            break;
        }
        sentence = end + 1;
    }
    std::string line = text.substr(start);
    if (line.size() > kContextLength) {
        size_t cut = line.rfind(' ', kContextLength);
        line = line.substr(0, cut == std::string::npos ? kContextLength : cut) + "...";
    }
    return line;
}

}  // namespace

SearchIndex::SearchIndex(const std::vector<LearnItem>& items) : items_(items) {
    // Every (word, item, field) once, sorted by word, then grouped into postings.
    struct Entry {
        std::string word;
        int item;
        bool in_title;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < items.size(); ++i) {
        const int item = static_cast<int>(i);
        for (auto& word : match_words(items[i].title)) entries.push_back({std::move(word), item, true});
        // A structure is found by its Latin term as by its name.
        for (auto& word : match_words(items[i].latin)) entries.push_back({std::move(word), item, true});
        for (auto& word : match_words(items[i].text)) entries.push_back({std::move(word), item, false});
        titles_.push_back(match_form(items[i].title));
        latin_names_.push_back(match_form(items[i].latin));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.word != b.word) return a.word < b.word;
        if (a.item != b.item) return a.item < b.item;
        return a.in_title > b.in_title;  // the title's entry first, so it is the one kept
    });
    for (const auto& entry : entries) {
        if (words_.empty() || words_.back() != entry.word) {
            words_.push_back(entry.word);
            postings_.emplace_back();
        }
        auto& list = postings_.back();
        if (list.empty() || list.back().item != entry.item) list.push_back({entry.item, entry.in_title});
    }
}

void SearchIndex::matching_words(const std::string& word, std::vector<std::pair<int, int>>& out) const {
    out.clear();
    auto first = std::lower_bound(words_.begin(), words_.end(), word);
    for (auto it = first; it != words_.end() && it->starts_with(word); ++it)
        out.emplace_back(static_cast<int>(it - words_.begin()), *it == word ? kExactWord : kPrefixWord);
    const int allowance = spelling_allowance(word.size());
    if (allowance == 0) return;
    // Close spellings keep their first letter (misspellings rarely touch it), so only the
    // words under that letter are compared; the length test drops most of those at once.
    const std::string letter(1, word[0]), after(1, static_cast<char>(word[0] + 1));
    auto begin = std::lower_bound(words_.begin(), words_.end(), letter);
    auto end = std::lower_bound(begin, words_.end(), after);
    for (auto it = begin; it != end; ++it) {
        const std::string& candidate = *it;
        if (candidate.size() + allowance < word.size() || candidate.starts_with(word)) continue;
        int distance = candidate.size() <= word.size() + allowance ? spelling_distance(word, candidate, allowance) : allowance + 1;
        // A longer word that starts with a close spelling of the query also counts ("pericadr").
        if (distance > allowance && candidate.size() > word.size())
            distance = spelling_distance(word, std::string_view(candidate).substr(0, word.size()), allowance);
        if (distance <= allowance) out.emplace_back(static_cast<int>(it - words_.begin()), kCloseWord - (distance - 1));
    }
}

std::vector<SearchResult> SearchIndex::query(std::string_view query, std::size_t limit) const {
    const auto words = match_words(query);
    if (words.empty()) return {};
    const std::string whole = match_form(query);
    // For each item, the sum over query words of each word's best match; an item missing any
    // word of the query drops out.
    std::vector<int> total(items_.size(), 0), matched(items_.size(), 0), best(items_.size(), 0);
    std::vector<int> touched;
    std::vector<std::pair<int, int>> hits;
    for (size_t w = 0; w < words.size(); ++w) {
        matching_words(words[w], hits);
        touched.clear();
        for (auto [word, quality] : hits) {
            for (const auto& posting : postings_[static_cast<size_t>(word)]) {
                int value = quality * (posting.in_title ? kTitleWeight : 1);
                auto& slot = best[static_cast<size_t>(posting.item)];
                if (slot == 0) touched.push_back(posting.item);
                slot = std::max(slot, value);
            }
        }
        for (int item : touched) {
            auto i = static_cast<size_t>(item);
            if (matched[i] == static_cast<int>(w)) {
                total[i] += best[i];
                matched[i] += 1;
            }
            best[i] = 0;
        }
    }
    std::vector<SearchResult> results;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (matched[i] != static_cast<int>(words.size())) continue;
        int score = total[i] + (titles_[i] == whole ? kExactName : latin_names_[i] == whole ? kExactLatinName : 0);
        results.push_back({&items_[i], score, {}});
    }
    // Best first; among equals the shorter title (the more general name), then the file order.
    std::stable_sort(results.begin(), results.end(), [](const SearchResult& a, const SearchResult& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.item->title.size() < b.item->title.size();
    });
    if (results.size() > limit) results.resize(limit);
    for (auto& result : results) {
        result.context = context_line(*result.item, words);
        // Found by its Latin term alone: say so, or the result would not show why it is there.
        const auto title_words = match_words(result.item->title);
        bool by_title = std::any_of(words.begin(), words.end(), [&](const std::string& q) {
            return std::any_of(title_words.begin(), title_words.end(), [&](const std::string& t) { return t.starts_with(q); });
        });
        if (!by_title && !result.item->latin.empty() && !latin_names_[static_cast<size_t>(result.item - items_.data())].empty())
            result.context = "Latin: " + result.item->latin + ". " + result.context;
    }
    return results;
}

}  // namespace soma::learn
