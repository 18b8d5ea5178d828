#include "platform/content_table.hpp"

#include "platform/content_language.hpp"
#include "platform/table_file.hpp"

namespace soma {

void ContentTable::load_folder(const std::filesystem::path& folder) { load_texts(folder); }

std::set<std::string> ContentTable::load_texts(const std::filesystem::path& folder) {
    std::set<std::string> defined;
    std::map<std::string, std::string> source;  // key -> file it came from, within this folder
    for (const auto& file : table_files(folder)) {
        nlohmann::json doc;
        if (auto problem = read_table_file(file, doc); !problem.empty()) {
            problems_.push_back(file.string() + ": " + problem);
            continue;
        }
        for (const auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                problems_.push_back(file.string() + ": /" + key + ": expected a text");
            } else if (auto earlier = source.find(key); earlier != source.end()) {
                problems_.push_back(file.string() + ": /" + key + ": already defined in " + earlier->second);
            } else {
                entries_[key] = value.get<std::string>();
                source[key] = file.string();
                defined.insert(key);
            }
        }
    }
    return defined;
}

void ContentTable::load_language(const std::filesystem::path& content_dir, const std::string& language) {
    const std::set<std::string> base = load_texts(content_dir / kBaseLanguage);
    language_ = kBaseLanguage;
    if (language != kBaseLanguage) {
        std::error_code ec;
        if (!is_language_code(language)) {
            problems_.push_back("'" + language + "' is not a language code (such as en or es); the texts are in English");
        } else if (!std::filesystem::is_directory(content_dir / language, ec)) {
            problems_.push_back((content_dir / language).string() + ": no such language folder; the texts are in English");
        } else {
            const std::set<std::string> translated = load_texts(content_dir / language);
            language_ = language;
            for (const auto& key : base)
                if (!translated.count(key)) fallbacks_.insert(key);
        }
    }
    latin_.load_folder(content_dir / LatinTerms::kFolder);
    for (const auto& problem : latin_.problems()) problems_.push_back(problem);
    for (const auto& [key, term] : latin_.terms()) entries_[LatinTerms::text_key(key)] = term;
}

std::optional<std::string> ContentTable::find(const std::string& key) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

}  // namespace soma
