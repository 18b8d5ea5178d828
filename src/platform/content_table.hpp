// ContentTable: the texts a learner reads, by key, from content/<language>/*.json, with
// English under every other language and the Latin terms of content/latin beside them.
// Scene texts written "@key" are looked up here when the scene loads.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/latin_terms.hpp"

namespace soma {

class ContentTable {
public:
    // Loads every *.json file in `folder` (flat objects of key to text) over what the table
    // already holds. A missing folder adds nothing; a bad file or a key defined twice in the
    // folder is reported in problems().
    void load_folder(const std::filesystem::path& folder);

    // Loads a language: `content_dir`/en first, then `content_dir`/`language` over it (its keys
    // replace the English ones), then the Latin terms of `content_dir`/latin, each as the text
    // "<structure key>.latin". A key the language lacks keeps its English text and is listed in
    // fallbacks(). A code that is no language code loads English alone and says so in problems().
    void load_language(const std::filesystem::path& content_dir, const std::string& language);

    ContentTable() = default;
    // Moves keep the texts where they are; a copy would have to lay them out again.
    ContentTable(ContentTable&&) = default;
    ContentTable& operator=(ContentTable&&) = default;
    ContentTable(const ContentTable&) = delete;
    ContentTable& operator=(const ContentTable&) = delete;

    // The text for `key`, or nullopt.
    std::optional<std::string> find(const std::string& key) const;

    // A key's text and where it came from.
    struct Entry {
        std::string_view text;  // a view of the file's text, kept by the table
        std::uint32_t load = 0; // which load_folder (or language folder) defined it
        std::uint32_t file = 0; // the index of its file in that load
    };
    // The language's texts by key (the Latin terms are in latin(), found as "<key>.latin").
    const std::unordered_map<std::string_view, Entry>& entries() const { return entries_; }
    // The language loaded by load_language ("" after load_folder alone).
    const std::string& language() const { return language_; }
    // The keys whose text is English because the loaded language has none.
    const std::set<std::string>& fallbacks() const { return fallbacks_; }
    // The Latin term of every named structure (see LatinTerms), for display and search.
    const LatinTerms& latin() const { return latin_; }
    // One line per file or key that could not be taken, naming the file.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    // Loads `folder` as one load; returns its number (Entry::load of the keys it defined).
    std::uint32_t load_texts(const std::filesystem::path& folder);

    std::deque<std::string> texts_;  // every file's text, decoded in place: entries_ views them
    std::unordered_map<std::string_view, Entry> entries_;
    std::uint32_t loads_ = 0;
    std::string language_;
    std::set<std::string> fallbacks_;
    LatinTerms latin_;
    std::vector<std::string> problems_;
};

}  // namespace soma
