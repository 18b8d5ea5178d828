/*
 * Collects key-to-term tables from a folder into one ordered map and answers lookups from it.
 * load_folder takes the files in the order table_files gives them, and between files the first
 * definition of a key stays; a later file's attempt becomes a line in problems_. A key stored with
 * nullopt differs from a missing key: has_entry tells the two apart, term does not. structure_key
 * needs no loaded data and works only on the shape of a title key.
 */
#include "platform/latin_terms.hpp"

#include <algorithm>
#include <cctype>

#include "platform/table_file.hpp"

namespace soma {

namespace {

// Splits "a.b.c" at its dots.
std::vector<std::string> parts_of(const std::string& key) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot; (dot = key.find('.', start)) != std::string::npos; start = dot + 1) parts.push_back(key.substr(start, dot - start));
    // The rest after the last dot is pushed even when it is empty, so the list has at least one
    // part and back() is valid.
    parts.push_back(key.substr(start));
    return parts;
}

bool all_digits(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

void LatinTerms::load_folder(const std::filesystem::path& folder) {
    std::string text;
    std::vector<TableEntry> table;
    for (const auto& file : table_files(folder)) {
        const std::string name = file.string();
        if (auto problem = read_table_entries(file, text, table); !problem.empty()) {
            problems_.push_back(name + ": " + problem);
            continue;
        }
        // Only a file that was read gets an index, so the numbers in source_ match files_.
        const std::size_t index = files_.size();
        files_.push_back(name);
        for (const auto& entry : table) {
            const bool is_null = entry.kind == TableEntry::Kind::Null;
            auto term = is_null || entry.kind == TableEntry::Kind::Other ? std::nullopt : std::optional<std::string>(entry.text);
            if (entry.kind == TableEntry::Kind::Other) {
                problems_.push_back(name + ": /" + std::string(entry.key) + ": expected a term or null");
            } else if (!is_null && entry.text.empty()) {
                problems_.push_back(name + ": /" + std::string(entry.key) + ": an empty term (write null for a title that names no structure)");
            } else if (auto [kept, added] = entries_.try_emplace(std::string(entry.key), std::move(term)); added) {
                source_.emplace(kept->first, index);  // a view of the key in entries_, whose nodes stay put
            } else if (auto earlier = source_.at(kept->first); earlier != index) {
                // try_emplace left the first file's term in place, so this one is dropped and only
                // reported.
                problems_.push_back(name + ": /" + std::string(entry.key) + ": already defined in " + files_[earlier]);
            } else {
                kept->second = is_null ? std::nullopt : std::optional<std::string>(entry.text);  // the same file again: the last counts
            }
        }
    }
}

std::optional<std::string> LatinTerms::term(const std::string& key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? std::nullopt : found->second;
}

std::map<std::string, std::string> LatinTerms::terms() const {
    std::map<std::string, std::string> out;
    for (const auto& [key, term] : entries_)
        if (term) out.emplace(key, *term);
    return out;
}

std::optional<std::string> LatinTerms::structure_key(const std::string& title_key, bool has_text) {
    auto parts = parts_of(title_key);
    if (parts.size() < 2 || parts.back() != "title") return std::nullopt;
    // Drops ".title", six characters: "labels.C.F.title" becomes "labels.C.F".
    const std::string key = title_key.substr(0, title_key.size() - 6);
    if ((parts[0] == "labels" || parts[0] == "parts") && parts.size() == 4) return key;
    // The third part must be a number: "organs.C.12.title" gives "organs.C.12", while
    // "organs.C.intro.title" gives nullopt.
    if (parts[0] == "organs" && parts.size() == 4 && all_digits(parts[2])) return key;
    if (parts[0] == "systems" && parts.size() == 5 && parts[2] == "panel" && has_text) return key;
    return std::nullopt;
}

}  // namespace soma
