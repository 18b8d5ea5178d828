/*
 * Builds one key-to-text table from layers of files. English is loaded first and the chosen
 * language over it, each layer under its own load number, which tells an intended override from a
 * duplicate key. Problems are collected while loading goes on, so a bad file costs only its own
 * texts. Latin terms stay in their own table, and find asks it before the merged entries.
 */
#include "platform/content_table.hpp"

#include "platform/content_language.hpp"
#include "platform/table_file.hpp"


namespace soma {

void ContentTable::load_folder(const std::filesystem::path& folder) { load_texts(folder); }

std::uint32_t ContentTable::load_texts(const std::filesystem::path& folder) {
    // With English as load 1 and Spanish as load 2, a key stored with 1 may be replaced by the
    // second pass.
    const std::uint32_t load = ++loads_;
    const auto files = table_files(folder);
    std::vector<TableEntry> table;
    for (std::uint32_t index = 0; index < files.size(); ++index) {
        const auto& file = files[index];
        std::string& text = texts_.emplace_back();  // a deque: the texts never move
        if (auto problem = read_table_entries(file, text, table); !problem.empty()) {
            problems_.push_back(file.string() + ": " + problem);
            continue;
        }
        for (const auto& entry : table) {
            if (entry.kind != TableEntry::Kind::Text) {
                problems_.push_back(file.string() + ": /" + std::string(entry.key) + ": expected a text");
                continue;
            }
            auto [kept, added] = entries_.try_emplace(entry.key, Entry{entry.text, load, index});
            if (added) continue;
            Entry& earlier = kept->second;
            if (earlier.load != load) {
                earlier = Entry{entry.text, load, index};  // a language's text over the English one
            } else if (earlier.file != index) {
                // Within one load the first file wins: a key in files 0 and 1 keeps the text of
                // file 0.
                problems_.push_back(file.string() + ": /" + std::string(entry.key) + ": already defined in " + files[earlier.file].string());
            } else {
                earlier.text = entry.text;  // the same file again: the last counts
            }
        }
    }
    return load;
}

void ContentTable::load_language(const std::filesystem::path& content_dir, const std::string& language) {
    const std::uint32_t base = load_texts(content_dir / kBaseLanguage);
    // Stays English unless the other language's folder is really loaded below.
    language_ = kBaseLanguage;
    if (language != kBaseLanguage) {
        std::error_code ec;
        if (!is_language_code(language)) {
            problems_.push_back("'" + language + "' is not a language code (such as en or es); the texts are in English");
        } else if (!std::filesystem::is_directory(content_dir / language, ec)) {
            problems_.push_back((content_dir / language).string() + ": no such language folder; the texts are in English");
        } else {
            load_texts(content_dir / language);
            language_ = language;
            // The keys whose text is still the one English gave.
            for (const auto& [key, entry] : entries_)
                if (entry.load == base) fallbacks_.emplace(key);
        }
    }
    latin_.load_folder(content_dir / LatinTerms::kFolder);
    for (const auto& problem : latin_.problems()) problems_.push_back(problem);
}

std::optional<std::string> ContentTable::find(const std::string& key) const {
    // "<structure key>.latin" is the Latin term, kept once in latin_ rather than copied here;
    // a term takes the place of a language's own text of that key.
    constexpr std::string_view kLatin = ".latin";
    // "bone.latin" looks up the term "bone"; a bare ".latin" is too short to count. Without a
    // term, the full key is tried in the entries below.
    if (key.size() > kLatin.size() && key.compare(key.size() - kLatin.size(), kLatin.size(), kLatin) == 0)
        if (auto term = latin_.term(key.substr(0, key.size() - kLatin.size()))) return term;
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return std::string(found->second.text);
}

}  // namespace soma
