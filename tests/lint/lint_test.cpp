// The scene lint: the shipped scenes pass; each small fixture fails with its file, place and cause.
#include "lint/lint.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/register_all.hpp"
#include "labels/label_menu_table.hpp"
#include "platform/script_registry.hpp"
#include "lint/lint_schema.hpp"

namespace soma {
namespace {

const std::filesystem::path kRoot = SOMA_SOURCE_DIR;
// Each fixture is a folder of scenes, linted with the shipped assets, content and schema so that
// the scene is the part that varies.
const std::filesystem::path kFixtures = std::filesystem::path(SOMA_TEST_FIXTURES) / "lint";

LintReport lint(const std::filesystem::path& folder, bool whole_set) {
    // Built on the first call and shared by the later ones, so the scripts are registered once for
    // all the tests that lint through this helper.
    static ScriptRegistry registry = [] {
        ScriptRegistry r;
        register_all_scripts(r);
        return r;
    }();
    LintOptions options{.scenes_dir = folder,
                        .assets_dir = kRoot / "assets",
                        .content_dir = kRoot / "content",
                        .schema = kRoot / "scenes" / "scene.schema.json",
                        .whole_set = whole_set};
    // Other languages follow English as it grows: what they lack or do not fit yet is shown, not
    // failed, here; `soma lint` fails on it.
    options.unfinished_language = LintFinding::Level::Warning;
    // The label classes come from the menu tables, so a new table is included without a change
    // here.
    for (const auto& table : label_menu_tables()) options.label_classes.push_back(table.class_name);
    return lint_scenes(registry, options);
}

std::string printed(const LintReport& report) {
    std::ostringstream out;
    print_report(report, out);
    return out.str();
}

TEST(Lint, ShippedScenesHaveNoErrors) {
    auto report = lint(kRoot / "scenes", true);
    // Only errors fail the test. Warnings, such as those about an unfinished language, are
    // accepted, and the printed report is there to explain a failure.
    EXPECT_EQ(report.errors(), 0) << printed(report);
}

TEST(Lint, CleanFixtureHasNoErrors) {
    auto report = lint(kFixtures / "clean", false);
    EXPECT_EQ(report.errors(), 0) << printed(report);
}

struct BadScene {
    // Also serves as the test's name suffix, so the folder name is limited to letters, digits and
    // underscores.
    const char* folder;
    // Compared in full, unlike the message, of which any part will do.
    const char* place;
    const char* message;
};

class LintFails : public ::testing::TestWithParam<BadScene> {};

TEST_P(LintFails, NamesFilePlaceAndCause) {
    const BadScene& bad = GetParam();
    auto report = lint(kFixtures / bad.folder, false);
    // Exactly one error is required, so a fixture that breaks a second rule fails. This also
    // guarantees that the loop below finds an error before the pointer is used.
    ASSERT_EQ(report.errors(), 1) << printed(report);
    // The report may hold warnings too, so the error is searched for and not taken from the front.
    const LintFinding* error = nullptr;
    for (const auto& f : report.findings)
        if (f.level == LintFinding::Level::Error) error = &f;
    // Only the file's name is compared, as the folders before it depend on where the fixtures lie.
    EXPECT_EQ(std::filesystem::path(error->file).filename(), "00-test.json");
    EXPECT_EQ(error->place, bad.place);
    EXPECT_NE(error->message.find(bad.message), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LintFails,
    ::testing::Values(
        BadScene{"misspelt_handler", "/objects/2/children/0/ui/on_tap/0/call", "LevelManager has no handler 'Haert'"},
        BadScene{"unknown_field", "/objects/1/scripts/0/fields/ClickSond", "LevelManager has no field 'ClickSond'"},
        BadScene{"empty_reference", "/objects/1/scripts/0/fields/ClickSound", "LevelManager.ClickSound is left empty"},
        BadScene{"outside_assets", "/objects/1/scripts/0/fields/ClickSound", "leaves assets/"},
        BadScene{"word_too_wide", "/objects/2/children/0/ui/text", "a word is wider than its rect even at the smallest size"},
        BadScene{"text_too_long", "/objects/2/children/1/ui/text", "'Canvas/Note' does not fit: the text needs"}),
    [](const auto& info) { return std::string(info.param.folder); });

// Two errors in the first file and one in the second show that the lint goes on after an error,
// both within a file and to the next file.
TEST(Lint, ReportsEveryErrorOfEveryFile) {
    auto report = lint(kFixtures / "several_faults", false);
    std::string text = printed(report);
    const std::string folder = (kFixtures / "several_faults").string();
    // Whole printed lines are expected, from the level to the line break, so extra words after a
    // message would fail as well.
    for (const std::string& line : {
             "error: " + folder + "/00-handlers.json: /objects/2/children/0/ui/on_tap/0/call: LevelManager has no handler 'Haert'\n",
             "error: " + folder + "/00-handlers.json: /objects/2/children/1/ui/on_tap/0/call: LevelManager has no handler 'Lugns'\n",
             "error: " + folder + "/01-roots.json: /objects/2/name: two root objects are named 'Audio'\n",
             std::string("3 errors, 0 warnings\n")})
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
}

TEST(Lint, CountsReadAsEnglish) {
    // Only a count of exactly one is singular: zero and two both take the plural, for errors and
    // for warnings.
    const std::pair<LintReport, const char*> cases[] = {
        {LintReport{}, "0 errors, 0 warnings\n"},
        {LintReport{{{LintFinding::Level::Error, "f", "", "m"}}}, "1 error, 0 warnings\n"},
        {LintReport{{{LintFinding::Level::Warning, "f", "", "m"}}}, "0 errors, 1 warning\n"},
        {LintReport{{{LintFinding::Level::Error, "f", "", "m"}, {LintFinding::Level::Error, "f", "", "m"}}}, "2 errors, 0 warnings\n"},
    };
    for (const auto& [report, last_line] : cases) {
        std::string text = printed(report);
        // The findings are printed ahead of the count, so only the end of the text is compared.
        EXPECT_TRUE(text.ends_with(last_line)) << text;
    }
}

// The clean fixture passes as a partial set; linted as a whole set it lacks the scenes for indexes
// 1 to 10, and a registered class that goes unused earns a warning.
TEST(Lint, FolderChecksNeedTheWholeCatalogue) {
    auto report = lint(kFixtures / "clean", true);
    std::string text = printed(report);
    // The space after the number matters: without it the search for index 1 would also be
    // satisfied by the message about index 10.
    for (int index = 1; index <= 10; ++index)
        EXPECT_NE(text.find("no scene for catalogue index " + std::to_string(index) + " "), std::string::npos) << text;
    EXPECT_EQ(text.find("catalogue index 0 "), std::string::npos) << text;
    EXPECT_NE(text.find("warning: " + (kFixtures / "clean").string() + ": class HideDetail is registered but no scene uses it"), std::string::npos) << text;
}

TEST(Lint, CommandExitsOneOnAnError) {
    // Starts the built program through the shell. On POSIX std::system returns a wait status and
    // not the bare exit code, so the results are only compared with zero.
    std::string lint_cmd = std::string(SOMA_BINARY) + " --root " + kRoot.string() + " lint --partial ";
    EXPECT_EQ(std::system((lint_cmd + (kFixtures / "clean").string() + " > /dev/null").c_str()), 0);
    EXPECT_NE(std::system((lint_cmd + (kFixtures / "misspelt_handler").string() + " > /dev/null").c_str()), 0);
}

TEST(LintSchema, ReportsEachPlaceThatDoesNotFit) {
    // The items reach their rules through a $ref, so the test also covers the checks behind a
    // reference.
    nlohmann::json schema = nlohmann::json::parse(R"({
      "type": "object", "required": ["objects"], "additionalProperties": false,
      "properties": {"objects": {"type": "array", "items": {"$ref": "#/$defs/o"}}},
      "$defs": {"o": {"type": "object", "properties": {"kind": {"enum": ["panel", "text"]},
                       "rect": {"type": "array", "minItems": 4, "maxItems": 4, "items": {"type": "number"}}},
                       "additionalProperties": false}}})");
    JsonSchema checker(schema);
    // One document with several faults: the rect [1, 2, "x"] is both too short and wrong in its
    // third item, and each gives a problem with a place of its own.
    auto problems = checker.validate(nlohmann::json::parse(R"({"objects": [{"kind": "box", "rect": [1, 2, "x"]}, 5], "extra": 1})"));
    std::vector<std::string> places;
    for (const auto& p : problems) places.push_back(p.place + " " + p.message);
    // The order is part of the check: the unknown key at the top comes before the problems inside
    // objects, and a list's length before its items.
    EXPECT_EQ(places, (std::vector<std::string>{
                          "/extra unknown key 'extra'",
                          "/objects/0/kind expected one of panel, text, found \"box\"",
                          "/objects/0/rect expected at least 4 items, found 3",
                          "/objects/0/rect/2 expected number, found a text",
                          "/objects/1 expected object, found a number",
                      }));
}

// A keyword that JsonSchema does not check would be a rule written in the schema but not enforced
// by the lint, so adding one to the schema fails here.
TEST(LintSchema, TheShippedSchemaUsesOnlyCheckedKeywords) {
    std::ifstream in(kRoot / "scenes" / "scene.schema.json");
    JsonSchema checker(nlohmann::json::parse(in));
    EXPECT_TRUE(checker.unsupported_keywords().empty());
}

}  // namespace
}  // namespace soma

namespace soma {
namespace {

// The clean fixture's one text in a content folder of its own, with Spanish of `spanish`.
LintReport lint_in_spanish(const std::string& spanish, LintFinding::Level unfinished) {
    // The path is the same for each call in a process, so calls must follow one another; the
    // folder is emptied before use and removed after.
    const auto content = std::filesystem::temp_directory_path() / ("soma-lint-fit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(content);
    std::filesystem::create_directories(content / "en");
    std::filesystem::create_directories(content / "es");
    std::ofstream(content / "en" / "home.json") << R"({"common.home": "Home"})";
    // The text is pasted into the JSON as it is, so it must not contain a quote, a backslash or a
    // line break.
    std::ofstream(content / "es" / "home.json") << R"({"common.home": ")" + spanish + R"("})";
    ScriptRegistry registry;
    register_all_scripts(registry);
    LintOptions options{.scenes_dir = kFixtures / "clean", .assets_dir = kRoot / "assets", .content_dir = content,
                        .schema = kRoot / "scenes" / "scene.schema.json"};
    options.unfinished_language = unfinished;
    auto report = lint_scenes(registry, options);
    // The lint reads the content from disk, so the folder can go only once the report is complete.
    std::filesystem::remove_all(content);
    return report;
}

// The tiny content folder may lead to findings about other things; keeping only messages marked
// "(in es)" leaves the ones about Spanish.
std::vector<LintFinding> in_spanish(const LintReport& report) {
    std::vector<LintFinding> found;
    for (const auto& f : report.findings)
        if (f.message.find("(in es)") != std::string::npos) found.push_back(f);
    return found;
}

TEST(Lint, EveryLanguagesTextsMustFitTheirRects) {
    EXPECT_TRUE(in_spanish(lint_in_spanish("Inicio", LintFinding::Level::Error)).empty());

    std::string too_long;
    // Six copies of a 75-character sentence make 450 characters. The words are ordinary ones, so
    // it is the length of the whole text that breaks the rect.
    for (int i = 0; i < 6; ++i) too_long += "Volver a la pantalla de inicio para elegir otro sistema del cuerpo humano. ";
    auto found = in_spanish(lint_in_spanish(too_long, LintFinding::Level::Error));
    // Guards the reads of found[0] below, and shows that one text gives one finding.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].level, LintFinding::Level::Error);
    EXPECT_NE(found[0].message.find("does not fit"), std::string::npos) << found[0].message;
    EXPECT_NE(found[0].file.find("00-test.json"), std::string::npos) << found[0].file;

    // The same text again with the other setting: the finding stays and only its level changes.
    found = in_spanish(lint_in_spanish(too_long, LintFinding::Level::Warning));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].level, LintFinding::Level::Warning);
}

}  // namespace
}  // namespace soma
