// The content checks of the lint: each language has every English text, written; every label
// and description title has its Latin term; each finding names its file and key.
#include "lint/lint_content.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace soma {
namespace {

namespace fs = std::filesystem;
using Level = LintFinding::Level;

// The three good files below have to agree with each other, because each case first requires them
// to pass with no finding at all. Panel B has a title but no text and no entry in the Latin file,
// and that is accepted.
const char* kEnglish = R"({"labels.M.HeartTEXT.title": "Heart", "labels.M.HeartTEXT.text": "A pump.",
  "organs.H.1.title": "Left ventricle", "organs.H.1.text": "Pumps to the body.",
  "organs.H.2.title": "Clinical importance", "organs.H.2.text": "Heart disease.",
  "systems.heart.panel.A.title": "The valves", "systems.heart.panel.A.text": "Four valves.",
  "systems.heart.panel.B.title": "Parts of the heart", "home.title": "Soma"})";
// Holds the same keys as the English. Several cases quote pieces of this text as their `old`, so a
// change here has to be carried over to them.
const char* kSpanish = R"({"labels.M.HeartTEXT.title": "Corazón", "labels.M.HeartTEXT.text": "Una bomba.",
  "organs.H.1.title": "Ventrículo izquierdo", "organs.H.1.text": "Bombea a todo el cuerpo.",
  "organs.H.2.title": "Importancia clínica", "organs.H.2.text": "Enfermedad cardíaca.",
  "systems.heart.panel.A.title": "Las válvulas", "systems.heart.panel.A.text": "Cuatro válvulas.",
  "systems.heart.panel.B.title": "Partes del corazón", "home.title": "Soma"})";
// A null records that a title has no Latin term. It is accepted for the description organs.H.2,
// while the case label_with_null shows that a label may not have one.
const char* kLatin = R"({"labels.M.HeartTEXT": "cor", "organs.H.1": "ventriculus sinister", "organs.H.2": null,
  "systems.heart.panel.A": "valvae cordis"})";

// One fault: `old` replaced by `text` in one of the good files, or, with no `old`, a file added.
struct Case {
    // Becomes part of the test's name and of its temporary folder, so it must be unique and made
    // of letters, digits and underscores.
    const char* name;
    const char* file;
    // Must occur in the good file exactly as written here; only its first occurrence is replaced.
    const char* old;
    const char* text;
    Level level;
    // The file is given relative to the temporary content folder, and the test puts that folder in
    // front before it searches the printed report.
    const char* where;    // the file and key of the one finding
    const char* message;  // a part of its message
};

// A row that removes an entry takes the trailing comma with it, so the file stays valid JSON and
// the missing key is the only fault. A single space is enough to count as an empty text.
const Case kCases[] = {
    {"missing_in_spanish", "es/heart.json", R"("systems.heart.panel.B.title": "Partes del corazón",)", "", Level::Error,
     "es/heart.json: /systems.heart.panel.B.title", "no text in es (the learner reads the English: \"Parts of the heart\")"},
    {"empty_in_spanish", "es/heart.json", "Una bomba.", " ", Level::Error, "es/heart.json: /labels.M.HeartTEXT.text", "an empty text"},
    {"placeholder_in_english", "en/heart.json", "Heart disease.", "Lorem ipsum.", Level::Error, "en/heart.json: /organs.H.2.text",
     "a placeholder text ('lorem ipsum')"},
    {"marker_in_spanish", "es/heart.json", "Cuatro válvulas.", "TODO: traducir", Level::Error, "es/heart.json: /systems.heart.panel.A.text",
     "a placeholder text ('TODO')"},
    {"unknown_in_spanish", "es/more.json", nullptr, R"({"no.such": "Nada"})", Level::Warning, "es/more.json: /no.such", "no such key in en"},
    {"label_without_term", "latin/heart.json", R"("labels.M.HeartTEXT": "cor",)", "", Level::Error, "latin/heart.json: /labels.M.HeartTEXT",
     "no Latin term for \"Heart\""},
    {"label_with_null", "latin/heart.json", R"("cor")", "null", Level::Error, "latin/heart.json: /labels.M.HeartTEXT",
     "its Latin term cannot be null"},
    {"description_unclassified", "latin/heart.json", R"("organs.H.2": null,)", "", Level::Error, "latin/heart.json: /organs.H.2",
     "write its term, or null"},
    {"term_for_nothing", "latin/more.json", nullptr, R"({"organs.H.9": "apex cordis"})", Level::Warning, "latin: /organs.H.9",
     "no such label or description title"},
    {"bad_term", "latin/more.json", nullptr, R"({"organs.H.9": 7})", Level::Error, "latin/more.json: /organs.H.9: expected a term or null",
     "bad Latin term entry"},
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LintContentTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The process id and the case name keep cases running at the same time in separate
        // processes out of each other's files.
        root = fs::temp_directory_path() / ("soma-lint-content-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // A folder left by an aborted run could hold extra files, which the lint would read along
        // with the good ones.
        fs::remove_all(root);
        write("en/heart.json", kEnglish);
        write("es/heart.json", kSpanish);
        write("latin/heart.json", kLatin);
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the lint opens the file.
        std::ofstream(root / name, std::ios::binary) << text;
    }
    // Both checks add to one report, so the count of findings covers languages and Latin terms
    // together, and a fault noticed by both would count as two.
    LintReport lint() {
        LintReport report;
        lint_languages(root, report);
        lint_latin_terms(root, report);
        return report;
    }
    static std::string printed(const LintReport& report) {
        std::ostringstream out;
        print_report(report, out);
        return out.str();
    }

    fs::path root;
};

TEST_P(LintContentTest, GoodContentPassesAndEachFaultIsOneFindingWithItsFileAndKey) {
    // Linting the untouched files first ties the later finding to the fault put in below.
    auto good = lint();
    ASSERT_TRUE(good.findings.empty()) << printed(good);

    const Case& c = GetParam();
    if (c.old) {
        std::ifstream in(root / c.file);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        auto at = content.find(c.old);
        // Stops on an `old` that no longer occurs; replacing at npos would throw std::out_of_range
        // instead of saying which text was not found.
        ASSERT_NE(at, std::string::npos) << c.old;
        write(c.file, content.replace(at, std::string(c.old).size(), c.text));
    } else {
        write(c.file, c.text);
    }
    auto report = lint();
    // Has to be an ASSERT, because the next line reads the first finding.
    ASSERT_EQ(report.findings.size(), 1u) << printed(report);
    const LintFinding& finding = report.findings[0];
    EXPECT_EQ(finding.level, c.level) << printed(report);
    const std::string line = printed(report);
    // Searches the printed line, not the finding's fields, so the way file and key are joined is
    // checked too.
    EXPECT_NE(line.find((root.string() + "/") + c.where), std::string::npos) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Faults, LintContentTest, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// Runs the Latin check alone, so gaps in other languages do not matter here. Warnings fail it as
// well as errors, since no finding of either level is accepted.
TEST(LintContent, TheShippedLatinTableNamesEveryStructure) {
    LintReport report;
    lint_latin_terms(fs::path(SOMA_SOURCE_DIR) / "content", report);
    std::ostringstream out;
    print_report(report, out);
    EXPECT_TRUE(report.findings.empty()) << out.str();
}

}  // namespace
}  // namespace soma
