// LatinTerms: the international anatomical (Latin) term of each named structure, read from
// content/latin/*.json, the same in every language.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace soma {

class LatinTerms {
public:
    LatinTerms() = default;
    // Moves keep the entries where they are; a copy would have to index them again.
    LatinTerms(LatinTerms&&) = default;
    LatinTerms& operator=(LatinTerms&&) = default;
    LatinTerms(const LatinTerms&) = delete;
    LatinTerms& operator=(const LatinTerms&) = delete;

    // The folder beside the language folders that holds the terms.
    static constexpr const char* kFolder = "latin";

    // Loads every *.json file of `folder`: flat objects of a structure's key (a title key
    // without ".title": "labels.HEARTButtonsMenu.LeftVentricleTEXT") to its term, or to null
    // where the title names no structure of its own. A bad file or entry goes to problems().
    void load_folder(const std::filesystem::path& folder);

    // The term for a structure's key, or nullopt (no entry, or an entry of null).
    std::optional<std::string> term(const std::string& key) const;
    // Whether the table has an entry for `key`, a term or null.
    bool has_entry(const std::string& key) const { return entries_.count(key) > 0; }
    // Every entry: key -> term, or nullopt for a title that names no structure.
    const std::map<std::string, std::optional<std::string>>& entries() const { return entries_; }
    // Every structure's key and term (the entries that have one), for search.
    std::map<std::string, std::string> terms() const;
    // One line per file or entry that could not be taken, naming the file.
    const std::vector<std::string>& problems() const { return problems_; }

    // The key under which the string table holds the term of structure `key`: "<key>.latin".
    static std::string text_key(const std::string& key) { return key + ".latin"; }
    // The structure key a title key belongs to when that title must have an entry: a label
    // ("labels.C.F.title"), a part of a model ("parts.S.P.title"), a numbered description
    // ("organs.C.N.title") or a plain detail screen ("systems.S.panel.P.title", when the screen
    // has a ".text"); else nullopt.
    static std::optional<std::string> structure_key(const std::string& title_key, bool has_text);
    // Whether a structure key is a label's, whose entry must be a term (never null).
    static bool is_label(const std::string& key) { return key.rfind("labels.", 0) == 0; }

private:
    std::map<std::string, std::optional<std::string>> entries_;
    // Key (a view of the key in entries_) -> index in files_ of the file it came from.
    std::unordered_map<std::string_view, std::size_t> source_;
    std::vector<std::string> files_;  // the files read
    std::vector<std::string> problems_;
};

}  // namespace soma
