// ContentTable: the texts a learner reads, by key, from content/<language>/*.json, with
// English under every other language and the Latin terms of content/latin beside them.
// Scene texts written "@key" are looked up here when the scene loads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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

    // The text for `key`, or nullopt.
    std::optional<std::string> find(const std::string& key) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }
    // The language loaded by load_language ("" after load_folder alone).
    const std::string& language() const { return language_; }
    // The keys whose text is English because the loaded language has none.
    const std::set<std::string>& fallbacks() const { return fallbacks_; }
    // The Latin term of every named structure (see LatinTerms), for display and search.
    const LatinTerms& latin() const { return latin_; }
    // One line per file or key that could not be taken, naming the file.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    // Loads `folder`; returns the keys it defined (views of the keys in entries_).
    std::vector<std::string_view> load_texts(const std::filesystem::path& folder);

    std::map<std::string, std::string> entries_;
    std::string language_;
    std::set<std::string> fallbacks_;
    LatinTerms latin_;
    std::vector<std::string> problems_;
};

}  // namespace soma
