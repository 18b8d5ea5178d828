#include "platform/content_table.hpp"

#include "platform/content_language.hpp"
#include "platform/table_file.hpp"

#include <unordered_map>
#include <unordered_set>

namespace soma {

void ContentTable::load_folder(const std::filesystem::path& folder) { load_texts(folder); }

std::vector<std::string_view> ContentTable::load_texts(const std::filesystem::path& folder) {
    // Key (a view of the key kept in entries_, whose nodes never move) -> index of the file of
    // this folder that defined it.
    std::unordered_map<std::string_view, std::size_t> source;
    std::vector<std::string_view> defined;
    const auto files = table_files(folder);
    std::vector<TableEntry> table;
    for (std::size_t index = 0; index < files.size(); ++index) {
        const auto& file = files[index];
        if (auto problem = read_table_entries(file, table); !problem.empty()) {
            problems_.push_back(file.string() + ": " + problem);
            continue;
        }
        for (auto& entry : table) {
            auto earlier = source.find(entry.key);
            if (entry.kind != TableEntry::Kind::Text) {
                problems_.push_back(file.string() + ": /" + entry.key + ": expected a text");
            } else if (earlier != source.end() && earlier->second != index) {
                problems_.push_back(file.string() + ": /" + entry.key + ": already defined in " + files[earlier->second].string());
            } else if (earlier != source.end()) {
                entries_.find(entry.key)->second = std::move(entry.text);  // the same file again: the last counts
            } else {
                auto kept = entries_.insert_or_assign(std::move(entry.key), std::move(entry.text)).first;
                source.emplace(kept->first, index);
                defined.push_back(kept->first);
            }
        }
    }
    return defined;
}

void ContentTable::load_language(const std::filesystem::path& content_dir, const std::string& language) {
    const std::vector<std::string_view> base = load_texts(content_dir / kBaseLanguage);
    language_ = kBaseLanguage;
    if (language != kBaseLanguage) {
        std::error_code ec;
        if (!is_language_code(language)) {
            problems_.push_back("'" + language + "' is not a language code (such as en or es); the texts are in English");
        } else if (!std::filesystem::is_directory(content_dir / language, ec)) {
            problems_.push_back((content_dir / language).string() + ": no such language folder; the texts are in English");
        } else {
            const auto listed = load_texts(content_dir / language);
            const std::unordered_set<std::string_view> translated(listed.begin(), listed.end());
            language_ = language;
            for (const auto& key : base)
                if (!translated.count(key)) fallbacks_.emplace(key);
        }
    }
    latin_.load_folder(content_dir / LatinTerms::kFolder);
    for (const auto& problem : latin_.problems()) problems_.push_back(problem);
    for (const auto& [key, term] : latin_.entries())
        if (term) entries_.insert_or_assign(LatinTerms::text_key(key), *term);
}

std::optional<std::string> ContentTable::find(const std::string& key) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

}  // namespace soma
