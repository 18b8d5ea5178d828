// The lint under hostile files and schemas: every case ends in findings naming the file and
// place, never a crash, a hang or a read without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/register_all.hpp"
#include "lint/lint.hpp"
#include "lint/lint_schema.hpp"
#include "platform/script_registry.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;
// Shipped assets, content and the schema come from here, while the scenes under test are written
// to a temporary folder.
const fs::path kRoot = SOMA_SOURCE_DIR;

// A file that cannot be opened gives an empty string, with no error of its own.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LintHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name give each test a folder of its own, even when tests
        // run side by side in several processes.
        folder = fs::temp_directory_path() / ("soma-lint-hostile-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Lints one scene file with `schema` as the schema's text; returns the printed report.
    std::string lint_one(const std::string& scene, const std::string& schema) {
        // Each call overwrites the same two files, so the cases of a loop can share one folder.
        // The unnamed streams close at the end of their statements, which puts both files on disk
        // before the lint reads them.
        std::ofstream(folder / "00-scene.json") << scene;
        std::ofstream(folder / "scene.schema.json") << schema;
        return lint_folder();
    }
    std::string lint_folder() {
        ScriptRegistry registry;
        register_all_scripts(registry);
        // The set is marked as partial because the folder holds just a few scenes; the checks on
        // the whole catalogue would add findings about scenes that are not there.
        auto report = lint_scenes(registry, {.scenes_dir = folder,
                                             .assets_dir = kRoot / "assets",
                                             .content_dir = kRoot / "content",
                                             .schema = folder / "scene.schema.json",
                                             .whole_set = false});
        std::ostringstream out;
        print_report(report, out);
        return out.str();
    }
    fs::path folder;
};

// Builds valid JSON whose only oddity is its depth. Depth 1 gives {"objects": [{"name": "n",
// "children": []}]}, and each further step adds an object and a list, so depth 5000 nests 10,002
// levels.
std::string nested_children(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// A schema of {} accepts any value, so in those cases the expected message has to come from the
// lint's own checks. The integer case sends the same 1e300 through a schema that does look at it.
TEST_F(LintHostileTest, FilesOfAnyShapeAreReportedByPlaceWhateverTheSchema) {
    const std::string shipped = read(kRoot / "scenes" / "scene.schema.json");
    struct Case {
        const char* name;
        std::string scene;
        std::string schema;
        const char* says;
    };
    // The name of 50,000 letters is long but legal, so it must pass with 0 errors. The NUL is
    // added as a single char because a string built from a literal would end at it.
    const Case cases[] = {
        {"short rect", R"({"objects": [{"name": "A", "ui": {"kind": "panel", "rect": [1]}}]})", "{}",
         "00-scene.json: /objects/0/ui/rect: expected a list of 4 numbers"},
        {"script without class", R"({"objects": [{"name": "A", "scripts": [{}]}]})", "{}",
         "00-scene.json: /objects/0/scripts/0/class: unknown script class ''"},
        {"objects not a list", R"({"objects": 5})", "{}", "00-scene.json: /objects: expected a list of objects"},
        {"name not a text", R"({"objects": [{"name": 5}]})", "{}", "00-scene.json: /objects/0/name: every object needs a non-empty name"},
        {"tag not a text", R"({"objects": [{"name": "A", "tag": []}]})", "{}", "00-scene.json: /objects/0/tag: expected a text"},
        {"order beyond int", R"({"objects": [{"name": "A", "ui": {"order": 1e300}}]})", "{}",
         "00-scene.json: /objects/0/ui/order: the number 1e+300 is out of range"},
        {"order as integer type", R"({"objects": [{"name": "A", "ui": {"order": 1e300}}]})",
         R"({"properties": {"objects": {"items": {"properties": {"ui": {"properties": {"order": {"type": "integer"}}}}}}}})",
         "/objects/0/ui/order: the number 1e+300 is out of range"},
        {"deep children", nested_children(5000), shipped, "00-scene.json: line 1, column"},
        {"long name", R"({"objects": [{"name": ")" + std::string(50000, 'a') + R"("}]})", shipped, "0 errors"},
        {"text after NUL", std::string(R"({"objects": []})") + '\0' + "x", "{}", "not valid JSON: a NUL byte"},
    };
    for (const auto& c : cases) {
        std::string report = lint_one(c.scene, c.schema);
        // Prints only the start of the report, which may quote very long input.
        EXPECT_NE(report.find(c.says), std::string::npos) << c.name << ":\n" << report.substr(0, 600);
    }
}

TEST_F(LintHostileTest, ABadSchemaIsAnErrorOfItsOwnAndTheFilesAreStillChecked) {
    // The unknown tag is found without help from the schema, so its message proves that the scene
    // was still checked after the schema was refused.
    const std::string scene = R"({"objects": [{"name": "A", "tag": "Nope"}]})";
    struct Case {
        const char* name;
        std::string schema;
        const char* says;
    };
    // The columns can be worked out by hand: "not" leaves the only JSON word starting with n,
    // null, at its second letter, and the 65th bracket is the first one beyond 64 levels.
    const Case cases[] = {
        {"garbage", "not json at all", "scene.schema.json: the schema cannot be read: line 1, column 2: not valid JSON"},
        {"a list", "[1, 2]", "scene.schema.json: /: not a valid schema: a schema must be an object, found a list"},
        {"count beyond", R"({"properties": {"objects": {"minItems": 1e300}}})",
         "scene.schema.json: /properties/objects/minItems: not a valid schema: expected a whole number from 0, found 1e+300"},
        {"negative count", R"({"minLength": -1})", "/minLength: not a valid schema: expected a whole number from 0"},
        {"type not a name", R"({"type": 5})", "/type: not a valid schema: expected a type name"},
        {"required not names", R"({"required": [1]})", "/required: not a valid schema: expected a list of key names"},
        {"ref to nowhere", R"({"$ref": "#/$defs/none"})", "/$ref: not a valid schema: expected a reference to an entry of $defs"},
        {"ref not a text", R"({"$ref": 7})", "/$ref: not a valid schema"},
        {"bad pattern", R"({"properties": {"name": {"pattern": "("}}})", "/properties/name/pattern: not a valid schema: the pattern \"(\" is not valid"},
        {"deep", std::string(100000, '['), "the schema cannot be read: line 1, column 65: nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        std::string report = lint_one(scene, c.schema);
        EXPECT_NE(report.find(c.says), std::string::npos) << c.name << ":\n" << report;
        EXPECT_NE(report.find("unknown tag 'Nope'"), std::string::npos) << c.name << ": the file is still checked\n" << report;
    }
}

// There is no timer here: a matcher that backtracks or a loop that is followed for ever shows as a
// test that does not finish.
TEST_F(LintHostileTest, PatternsMatchInLinearTimeAndReferenceLoopsEnd) {
    // A pattern that backtracks exponentially in a backtracking matcher, and a $ref that
    // refers to itself through another.
    const std::string schema = R"({"$defs": {"a": {"$ref": "#/$defs/b"}, "b": {"$ref": "#/$defs/a"}},
        "properties": {"objects": {"items": {"properties": {"name": {"pattern": "^(a+)+$"}, "tag": {"$ref": "#/$defs/a"}}}}}})";
    // The closing "!" makes the match fail, which is the costly case: a run of n letters can be
    // split among the groups of (a+)+ in 2^(n-1) ways, and a backtracking matcher tries them
    // before giving up. The tag's value goes through the reference loop from a to b and back.
    std::string report = lint_one(R"({"objects": [{"name": ")" + std::string(5000, 'a') + R"(!", "tag": "Model"}]})", schema);
    EXPECT_NE(report.find("/objects/0/name: does not fit the schema: 'aaaa"), std::string::npos) << report;
    EXPECT_NE(report.find("' does not match ^(a+)+$"), std::string::npos) << report;
    // The name alone has 5001 characters, so a message quoting it whole would break this bound.
    EXPECT_LT(report.size(), 1000u) << "the message shows the start of a long text only";
}

// A plain read would get stuck on some of these: opening a pipe waits for a writer, and /dev/zero
// has no end. The lint therefore has to learn what kind of file it has before it reads.
TEST_F(LintHostileTest, ASceneThatIsNotARegularFileIsNamedByItsFault) {
    std::ofstream(folder / "scene.schema.json") << "{}";
    ::mkfifo((folder / "00-fifo.json").c_str(), 0600);
    // The link is followed when the kind is decided, so the report speaks of a device and not of a
    // link.
    fs::create_symlink("/dev/zero", folder / "01-zero.json");
    fs::create_directory(folder / "02-folder.json");
    // The link points to itself, so following it can't reach a file.
    fs::create_symlink(folder / "03-loop.json", folder / "03-loop.json");
    // The total of 4 errors allows one for each entry and none for the schema file lying in the
    // same folder.
    std::string report = lint_folder();
    for (const char* line : {"00-fifo.json: is not a regular file but a pipe (FIFO)", "01-zero.json: is not a regular file but a device",
                             "02-folder.json: is not a regular file but a folder", "03-loop.json: is a loop of links", "4 errors"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

}  // namespace
}  // namespace soma
