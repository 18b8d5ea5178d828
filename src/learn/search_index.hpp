// SearchIndex: every item's title and text by word, queried as the learner types. Ranks an
// exact name first, then names with a word that starts with the query, then close spellings,
// then matches in the body texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "learn/learn_item.hpp"

namespace soma::learn {

struct SearchResult {
    const LearnItem* item = nullptr;
    int score = 0;        // higher first; see docs/learn.md for the scale
    std::string context;  // a line of the item's text around the match
};

class SearchIndex {
public:
    // Indexes `items`, which must outlive the index.
    explicit SearchIndex(const std::vector<LearnItem>& items);

    // At most `limit` items matching every word of `query`, best first; empty for a blank query.
    std::vector<SearchResult> query(std::string_view query, std::size_t limit = 10) const;

    std::size_t word_count() const { return words_.size(); }

private:
    struct Posting {
        int item;
        bool in_title;
    };
    // Every word whose spelling matches `word`, with how well (higher is better).
    void matching_words(const std::string& word, std::vector<std::pair<int, int>>& out) const;

    const std::vector<LearnItem>& items_;
    std::vector<std::string> words_;             // sorted, unique
    std::vector<std::vector<Posting>> postings_;  // by word
    std::vector<std::string> titles_;             // each item's title in match form
    std::vector<std::string> latin_names_;        // and its Latin term
};

}  // namespace soma::learn
