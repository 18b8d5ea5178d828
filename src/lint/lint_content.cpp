/*
 * Compares the string tables under a content folder and appends the findings to the caller's
 * report. Both entry points first flatten a language folder into one map from key to text and
 * defining file, so later steps compare maps and can still name a file. The language check holds
 * the other languages against the base language in both directions. The Latin check derives
 * structure keys from the base language's keys and holds them against the Latin entries, again in
 * both directions.
 */
#include "lint/lint_content.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "platform/content_language.hpp"
#include "platform/latin_terms.hpp"
#include "platform/table_file.hpp"

namespace soma {

namespace {

using Level = LintFinding::Level;

// What marks a text nobody has written yet. The markers are whole words in capitals, as writers
// leave them: a lower-case "todo" is Spanish for "all". The phrases are matched in any case.
const std::vector<std::string> kPlaceholderMarkers = {"TODO", "TBD", "FIXME", "XXX"};
// Compared with a lower-cased copy of the text, so an entry written with capitals here would not
// match.
const std::vector<std::string> kPlaceholderPhrases = {"lorem ipsum", "placeholder", "..."};

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80); }

// Whether `word` stands in `text` as a whole word.
bool has_word(const std::string& text, const std::string& word) {
    // The search resumes one byte on rather than after the match. In "XXXX XXX" the finds at 0 and
    // 1 fail the boundary tests and the one at 5 passes.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        bool starts = at == 0 || !is_word_char(text[at - 1]);
        bool ends = at + word.size() == text.size() || !is_word_char(text[at + word.size()]);
        if (starts && ends) return true;
    }
    return false;
}

struct Text {
    std::string file;  // the file that defines it
    std::string text;
};

// The texts of one language folder by key; bad files and entries are reported.
std::map<std::string, Text> read_language(const std::filesystem::path& folder, LintReport& report) {
    std::map<std::string, Text> texts;
    for (const auto& file : table_files(folder)) {
        nlohmann::json doc;
        if (auto problem = read_table_file(file, doc); !problem.empty()) {
            // An unreadable file costs its own keys only; the remaining files are still read.
            report.findings.push_back({Level::Error, file.string(), "", problem});
            continue;
        }
        for (const auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                report.findings.push_back({Level::Error, file.string(), "/" + key, "expected a text"});
            } else if (auto earlier = texts.find(key); earlier != texts.end()) {
                // The first definition is kept, so the finding goes to the later file and names
                // the earlier one.
                report.findings.push_back({Level::Error, file.string(), "/" + key, "already defined in " + earlier->second.file});
            } else {
                texts[key] = {file.string(), value.get<std::string>()};
            }
        }
    }
    return texts;
}

// White space alone counts as empty. The two tests exclude each other, so a key gets at most one
// finding here.
void check_written(const std::map<std::string, Text>& texts, LintReport& report) {
    for (const auto& [key, entry] : texts) {
        if (entry.text.find_first_not_of(" \t\r\n") == std::string::npos)
            report.findings.push_back({Level::Error, entry.file, "/" + key, "an empty text"});
        else if (auto word = placeholder_in(entry.text); !word.empty())
            report.findings.push_back({Level::Error, entry.file, "/" + key, "a placeholder text ('" + word + "')"});
    }
}

// The first `count` bytes of `text` or fewer, never cutting a character in two, with "..." when cut.
std::string opening(const std::string& text, size_t count) {
    // This return also keeps text[count] below in range. Bytes of the form 10xxxxxx continue a
    // character, so the cut moves back past them: "aé" is three bytes, and a count of 2 becomes 1
    // and gives "a...".
    if (text.size() <= count) return text;
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
    return text.substr(0, count) + "...";
}

// `english_file` with its folder swapped for `folder`: where a key of that file belongs.
std::string beside(const std::filesystem::path& folder, const std::string& english_file) {
    return (folder / std::filesystem::path(english_file).filename()).string();
}

}  // namespace

// Markers are tried first, on the text as written, so a text holding both kinds is reported by its
// marker.
std::string placeholder_in(const std::string& text) {
    for (const auto& marker : kPlaceholderMarkers)
        if (has_word(text, marker)) return marker;
    std::string low = text;
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& phrase : kPlaceholderPhrases)
        if (low.find(phrase) != std::string::npos) return phrase;
    return "";
}

// `missing` sets the level of absent keys alone; empty texts, placeholders and an empty folder are
// errors whatever it is.
void lint_languages(const std::filesystem::path& content_dir, LintReport& report, Level missing) {
    const auto english = read_language(content_dir / kBaseLanguage, report);
    check_written(english, report);
    for (const auto& language : available_languages(content_dir)) {
        if (language == kBaseLanguage) continue;
        const auto folder = content_dir / language;
        const auto texts = read_language(folder, report);
        // Stopping here spares the report one finding for each English key.
        if (texts.empty()) {
            report.findings.push_back({Level::Error, folder.string(), "", "a language folder with no texts"});
            continue;
        }
        check_written(texts, report);
        for (const auto& [key, entry] : english)
            if (!texts.count(key))
                report.findings.push_back({missing, beside(folder, entry.file), "/" + key, "no text in " + language + " (the learner reads the English: \"" + opening(entry.text, 40) + "\")"});
        for (const auto& [key, entry] : texts)
            if (!english.count(key))
                report.findings.push_back({Level::Warning, entry.file, "/" + key, "no such key in " + std::string(kBaseLanguage) + ": no screen shows it"});
    }
}

void lint_latin_terms(const std::filesystem::path& content_dir, LintReport& report) {
    const auto latin_folder = content_dir / LatinTerms::kFolder;
    LatinTerms latin;
    latin.load_folder(latin_folder);
    for (const auto& problem : latin.problems()) report.findings.push_back({Level::Error, problem, "", "bad Latin term entry"});
    LintReport ignored;  // the English files' own faults are reported by lint_languages
    const auto english = read_language(content_dir / kBaseLanguage, ignored);
    std::map<std::string, std::string> structures;  // structure key -> English title
    for (const auto& [key, entry] : english) {
        // Swapping the last five characters for "text" turns "heart.title" into "heart.text", so
        // the second argument tells whether the title has a description beside it.
        auto structure = LatinTerms::structure_key(key, english.count(key.substr(0, key.size() - 5) + "text") > 0);
        if (!structure) continue;
        // Recorded before the Latin entry is looked at, because the last loop needs the structures
        // without an entry too.
        structures[*structure] = entry.text;
        const std::string file = beside(latin_folder, entry.file);
        // An entry can exist and still hold null, so presence and term are asked separately: a
        // missing entry is an error for any structure, a null one just for a label.
        if (!latin.has_entry(*structure))
            report.findings.push_back({Level::Error, file, "/" + *structure, "no Latin term for \"" + entry.text + "\" (write its term, or null for a title that names no structure)"});
        else if (LatinTerms::is_label(*structure) && !latin.term(*structure))
            report.findings.push_back({Level::Error, file, "/" + *structure, "the label \"" + entry.text + "\" names a structure: its Latin term cannot be null"});
    }
    // The other direction: Latin entries whose label or title English no longer has or never had.
    for (const auto& [key, term] : latin.entries())
        if (!structures.count(key))
            report.findings.push_back({Level::Warning, latin_folder.string(), "/" + key, "no such label or description title in " + std::string(kBaseLanguage)});
}

}  // namespace soma
