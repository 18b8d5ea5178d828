// A bad scene file is rejected with one message naming the file and the place in it.
#include "platform/scene_loader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "helpers/recording_script.hpp"
#include "helpers/test_engine.hpp"
#include "platform/content_table.hpp"

namespace soma {
namespace {

struct BadScene {
    const char* name;
    // A std::string rather than a char pointer, because one case carries a NUL byte in the middle
    // and its text must reach the parser at full length.
    std::string text;
    // Matched as a substring, so a row may leave out the file name or the start of the path when
    // only the end matters.
    const char* message;  // a part of the message that pins the place and the fault
};

// `depth` objects each the only child of the one before.
std::string nested_children(int depth) {
    // Each object adds two levels, itself and its "children" list, on top of the root object and
    // the "objects" list. A depth of 31 gives 2 + 2 * 31 = 64 levels, which is just the limit; the
    // 40 used below gives 82.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Columns count from 1. In "deep arrays" the text before the brackets fills columns 1 to 12 and
// the root object is level 1, so the 64th bracket, at column 76, opens level 65. In "broken before
// too deep" the brackets start at column 18 inside two open levels, so the 63rd, at column 80, is
// the one too many. The stray comma at column 16 comes earlier, yet the depth is what must be
// reported. In "nul then garbage" the valid document ends at column 15 and the NUL is at 16.
const BadScene kBadScenes[] = {
    {"bad json", "{\"objects\": [\n  {\"name\": 1,,}\n]}", "scene.json: line 2, column"},
    // Found by the fuzzer: a number too large for a double is not a parse error to the library.
    {"number overflow", R"({"objects": [{"name": "A", "position": [3e3333333333, 0, 0]}]})",
     "scene.json: not valid JSON: number overflow parsing '3e3333333333'"},
    {"no objects", R"({"name": "x"})", "scene.json: /objects: expected a list of objects"},
    {"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour: unknown key 'colour'"},
    {"unnamed object", R"({"objects": [{"active": true}]})", "/objects/0/name: every object needs a non-empty name"},
    {"unknown class", R"({"objects": [{"name": "A", "scripts": [{"class": "Nope"}]}]})",
     "/objects/0/scripts/0/class: unknown script class 'Nope'"},
    {"unknown field", R"({"objects": [{"name": "A", "scripts": [{"class": "RecordingScript", "fields": {"Frist": "A"}}]}]})",
     "/objects/0/scripts/0/fields/Frist: RecordingScript has no field 'Frist'"},
    {"wrong type", R"({"objects": [{"name": "A", "scripts": [{"class": "RecordingScript", "fields": {"delay": "soon"}}]}]})",
     "/objects/0/scripts/0/fields/delay: RecordingScript.delay: expected a number"},
    {"bad object path", R"({"objects": [{"name": "A", "scripts": [{"class": "RecordingScript", "fields": {"First": "A/Nowhere"}}]}]})",
     "fields/First: RecordingScript.First: no object at path 'A/Nowhere'"},
    {"unknown handler", R"({"objects": [{"name": "S", "scripts": [{"class": "RecordingScript"}]},
       {"name": "B", "ui": {"kind": "button", "on_tap": [{"target": "S", "call": "RecordingScript.Pong"}]}}]})",
     "/objects/1/ui/on_tap/0/call: RecordingScript has no handler 'Pong'"},
    {"asset outside assets", R"({"objects": [{"name": "A", "ui": {"kind": "image", "image": "../CMakeLists.txt"}}]})",
     "/objects/0/ui/image: asset path '../CMakeLists.txt' leaves assets/"},
    {"absolute asset", R"({"objects": [{"name": "A", "mesh": {"model": "/etc/passwd"}}]})",
     "/objects/0/mesh/model: asset path '/etc/passwd' must be relative"},
    {"duplicate child", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
     "/objects/0/children/1/name: two children of 'A' are named 'B'"},
    // Hostile files: nesting that would exhaust the stack, text hidden after a NUL byte,
    // numbers that do not fit what they fill.
    {"deep arrays", R"({"objects": )" + std::string(200000, '[') + std::string(200000, ']') + "}",
     "scene.json: line 1, column 76: nested deeper than 64 levels"},
    {"deep children", nested_children(40), "nested deeper than 64 levels"},
    {"list for an object", R"({"objects": [[[[[1]]]]]})", "/objects/0: expected an object, found a list"},
    {"nul then garbage", std::string(R"({"objects": []})") + '\0' + "garbage", "scene.json: line 1, column 16: not valid JSON: a NUL byte"},
    {"order too large", R"({"objects": [{"name": "A", "ui": {"order": 3000000000}}]})", "/objects/0/ui/order: the number 3000000000 is out of range"},
    {"order beyond float", R"({"objects": [{"name": "A", "ui": {"order": 1e39}}]})", "/objects/0/ui/order: the number 1e+39 is out of range"},
    {"order negative", R"({"objects": [{"name": "A", "ui": {"order": -3000000000}}]})", "/objects/0/ui/order: the number -3000000000 is out of range"},
    {"order fraction", R"({"objects": [{"name": "A", "ui": {"order": 2.5}}]})", "/objects/0/ui/order: expected a whole number, found 2.5"},
    {"position beyond float", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})", "/objects/0/position/1: the number 1e+39 is out of range"},
    {"fov beyond float", R"({"objects": [{"name": "A", "camera": {"fov": -1e300}}]})", "/objects/0/camera/fov: the number -1e+300 is out of range"},
    {"field beyond float", R"({"objects": [{"name": "A", "scripts": [{"class": "RecordingScript", "fields": {"delay": 1e300}}]}]})",
     "fields/delay: RecordingScript.delay: the number 1e+300 is out of range"},
    {"long text not echoed", R"({"objects": [{"name": "A", "scripts": [{"class": "RecordingScript", "fields": {"delay": ")" +
                                  std::string(100000, '7') + "\"}}]}]}",
     "RecordingScript.delay: expected a number, found a text (A)"},
    {"long number not echoed", R"({"objects": [{"name": "A", "position": [)" + std::string(100000, '7') + "]}]}",
     "scene.json: not valid JSON: number overflow parsing '777"},
    {"long token not echoed", R"({"objects": [{"name": ")" + std::string(100000, 'x'), "scene.json: line 1, column 100024: not valid JSON"},
    {"duplicate root", R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "A", "children": [{"name": "C"}]}]})",
     "/objects/2/name: two root objects are named 'A'"},
    // Members in any order: a name after the children still names them in a message.
    {"duplicate child named late", R"({"objects": [{"children": [{"name": "B"}, {"name": "B"}], "name": "A"}]})",
     "/objects/0/children/1/name: two children of 'A' are named 'B'"},
    {"number for a child", R"({"objects": [{"name": "A", "children": [{"name": "B"}, 5]}]})",
     "/objects/0/children/1: expected an object, found the number 5"},
    {"text for children", R"({"objects": [{"name": "A", "children": "B"}]})", "/objects/0/children: expected a list of objects"},
    {"broken before too deep", R"({"objects": [1,, )" + std::string(100, '['), "line 1, column 80: nested deeper than 64 levels"},
    {"list for the document", "[1, 2]", "scene.json: /: expected an object, found a list"},
};

// GoogleTest finds this overload through the namespace of BadScene and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const BadScene& scene, std::ostream* out) { *out << scene.name; }

class SceneLoaderTest : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoaderTest, RejectsWithThePlace) {
    ScriptRegistry registry;
    // The class must be registered before parsing. Otherwise the rows about its fields and
    // handlers would stop at an unknown script class and never reach the fault they are about.
    testing::RecordingScript::describe(registry);
    AssetStore assets(std::filesystem::path(SOMA_SOURCE_DIR) / "assets");
    ContentTable content;
    SceneLoadContext context{registry, assets, content};
    try {
        // The text is parsed from memory; "scene.json" is only the name that messages start with,
        // and no such file is opened.
        parse_scene(GetParam().text, "scene.json", context);
        FAIL() << "loaded a bad scene";
    } catch (const SceneError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
        // Several rows hold 100000 characters in one value or token, so a message that quoted its
        // input in full would break this bound.
        EXPECT_LT(std::string(error.what()).size(), 300u) << "a message never holds the document";
    }
}

// The registry and the content table stay empty, since each of these files has to be refused
// before its content matters.
TEST(SceneLoaderFile, AnythingButARegularFileOfSaneSizeIsRefusedByItsRealFault) {
    namespace fs = std::filesystem;
    ScriptRegistry registry;
    AssetStore assets(fs::path(SOMA_SOURCE_DIR) / "assets");
    ContentTable content;
    SceneLoadContext context{registry, assets, content};
    const fs::path folder = fs::temp_directory_path() / ("soma-scene-file-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Creates the parent folder as well, which the entries planted next depend on.
    fs::create_directories(folder / "00-folder.json");
    ::mkfifo((folder / "01-fifo.json").c_str(), 0600);
    fs::create_symlink("/dev/zero", folder / "02-zero.json");
    // A link that points to itself, so resolving it never reaches a file.
    fs::create_symlink(folder / "03-loop.json", folder / "03-loop.json");
    // One byte over the limit is the smallest size that must be refused. The content is only
    // spaces, so a loader that read it anyway would fail with a different message.
    std::ofstream(folder / "04-huge.json") << std::string(kMaxSceneFileBytes + 1, ' ');
    // The missing entry is the one name here that nothing above creates.
    const std::pair<const char*, const char*> cases[] = {
        {"00-folder.json", "is not a regular file but a folder"}, {"01-fifo.json", "is not a regular file but a pipe (FIFO)"},
        {"02-zero.json", "is not a regular file but a device"},   {"03-loop.json", "is a loop of links"},
        {"04-huge.json", "is larger than the limit"},             {"05-missing.json", "does not exist"}};
    for (const auto& [name, fault] : cases) {
        try {
            load_scene_file(folder / name, context);
            // Does not stop the test, unlike FAIL, so the remaining entries are still tried and
            // the folder is removed at the end.
            ADD_FAILURE() << name << " loaded";
        } catch (const SceneError& error) {
            // The whole message is compared, not a part of it: path, colon, fault. Only the fault
            // that mentions the limit gets the size added, giving "is larger than the limit of
            // 16777216 bytes", so a change of kMaxSceneFileBytes has to be repeated here.
            EXPECT_EQ(std::string(error.what()), (folder / name).string() + ": " + fault + (std::string(fault).find("limit") != std::string::npos ? " of 16777216 bytes" : ""));
        }
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(BadScenes, SceneLoaderTest, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "bad json" becomes "bad_json". Names must also stay unique
                             // after this: two rows that differ only in punctuation would clash.
                             // The cast is needed because std::isalnum is undefined for negative
                             // char values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SceneLoader, ResolvesTextKeysAndWarnsOnAMissingOne) {
    ScriptRegistry registry;
    AssetStore assets(std::filesystem::path(SOMA_SOURCE_DIR) / "assets");
    ContentTable content;
    // The key "home.title" is looked up in this folder, so the expected "Soma" below depends on
    // the content files and changes with them.
    content.load_folder(std::filesystem::path(SOMA_SOURCE_DIR) / "content" / "en");
    SceneLoadContext context{registry, assets, content};
    auto loaded = parse_scene(R"({"objects": [{"name": "T", "ui": {"kind": "text", "text": "@home.title"}},
                                              {"name": "U", "ui": {"kind": "text", "text": "@no.such.key"}}]})",
                              "scene.json", context);
    EXPECT_EQ(loaded.scene->find("T")->ui->text, "Soma");
    // A missing text is a warning and not a fault: the scene still loads, and the one entry names
    // both the place in the file and the object, U.
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("/objects/1/ui/text (U): no text for key 'no.such.key'"), std::string::npos);
}

// Objects whose members come in any order, keys repeated (the last one counts), and the
// faults of children under a rejected object dropped, as if never looked at.
TEST(SceneLoader, ReadsMembersInAnyOrderAndTheLastOfARepeatedKey) {
    ScriptRegistry registry;
    testing::RecordingScript::describe(registry);
    AssetStore assets(std::filesystem::path(SOMA_SOURCE_DIR) / "assets");
    ContentTable content;
    SceneLoadContext context{registry, assets, content};
    // "objects" appears twice and the second list wins, so only Q and Z become roots. The first
    // list holds references to "R/Late", in a script field and in a tap handler. Had they been
    // kept for later resolving, they would find no such object and the parse would throw.
    auto loaded = parse_scene(R"({"objects": [
        {"children": [{"scripts": [{"class": "RecordingScript", "fields": {"First": "R/Late"}}], "name": "Early"}],
         "children": [{"name": "Late", "children": [{"name": "Deep"}]}], "active": false, "name": "R"},
        {"name": "B", "ui": {"kind": "button", "on_tap": [{"call": "RecordingScript.Ping", "target": "R/Late"}]}}],
        "objects": [{"name": "Q", "children": [{"name": "P"}]}, {"children": [], "name": "Z"}]})",
                              "scene.json", context);
    // The count shows that the second list replaced the first one; merging the two would give four
    // roots.
    ASSERT_EQ(loaded.scene->roots.size(), 2u);
    EXPECT_NE(loaded.scene->find("Q/P"), nullptr);
    EXPECT_NE(loaded.scene->find("Z"), nullptr);
    EXPECT_EQ(loaded.scene->find("R"), nullptr);

    // The same rule one level down: the second "children" list replaces the first, so Early is
    // gone. "active" and "name" come after the children and must still apply to R, and the paths
    // of Late and Deep must start with R although its name was read last.
    loaded = parse_scene(R"({"objects": [{"children": [{"name": "Early"}], "children": [{"name": "Late", "children": [{"name": "Deep"}]}],
                                          "active": false, "name": "R"}]})",
                         "scene.json", context);
    EXPECT_FALSE(loaded.scene->find("R")->active_self());
    EXPECT_EQ(loaded.scene->find("R/Early"), nullptr);
    EXPECT_EQ(loaded.scene->find("R/Late/Deep")->path(), "R/Late/Deep");

    try {
        // A is rejected for its unknown key, which takes B with it: B's own "colour" is not
        // reported. C is accepted, but its path "A/B" now leads nowhere, so that is the second and
        // last fault.
        parse_scene(R"({"objects": [{"name": "A", "colour": 1, "children": [{"name": "B", "colour": 2}]},
                                    {"name": "C", "scripts": [{"class": "RecordingScript", "fields": {"First": "A/B"}}]}]})",
                    "scene.json", context);
        FAIL() << "loaded a bad scene";
    } catch (const SceneError& error) {
        const std::vector<std::string> wanted = {
            "scene.json: /objects/0/colour: unknown key 'colour'",
            "scene.json: /objects/1/scripts/0/fields/First: RecordingScript.First: no object at path 'A/B' (C)",
        };
        // all() returns the faults one by one and in order, so an extra message about B would fail
        // the comparison.
        EXPECT_EQ(error.all(), wanted);
    }
}

// The first "children" list is dropped together with its warning, so two warnings remain and not
// three. Parent's comes first although its text stands after the children in the file: the order
// is parent before child, not the order in which the members are read.
TEST(SceneLoader, WarnsInFileOrderOfTheObjects) {
    ScriptRegistry registry;
    AssetStore assets(std::filesystem::path(SOMA_SOURCE_DIR) / "assets");
    ContentTable content;
    SceneLoadContext context{registry, assets, content};
    auto loaded = parse_scene(R"({"objects": [{"children": [{"name": "Child", "ui": {"text": "@no.child"}}],
                                               "children": [{"name": "Child", "ui": {"text": "@no.child"}}],
                                               "name": "Parent", "ui": {"text": "@no.parent"}}]})",
                              "scene.json", context);
    const std::vector<std::string> wanted = {
        "scene.json: /objects/0/ui/text (Parent): no text for key 'no.parent'",
        "scene.json: /objects/0/children/0/ui/text (Parent/Child): no text for key 'no.child'",
    };
    EXPECT_EQ(loaded.warnings, wanted);
}

TEST(SceneLoader, ReportsEveryFaultOfAFileNotJustTheFirst) {
    ScriptRegistry registry;
    testing::RecordingScript::describe(registry);
    AssetStore assets(std::filesystem::path(SOMA_SOURCE_DIR) / "assets");
    ContentTable content;
    SceneLoadContext context{registry, assets, content};
    // Five faults of two kinds. The unknown class and the second root named S are seen from the
    // objects themselves. The field "Frist", the handler "Pong" and the target "T" belong to the
    // wiring of scripts and taps.
    const char* text = R"({"objects": [
        {"name": "S", "scripts": [{"class": "RecordingScript", "fields": {"Frist": "S"}}, {"class": "Nope"}]},
        {"name": "S"},
        {"name": "B", "ui": {"kind": "button", "on_tap": [{"target": "S", "call": "RecordingScript.Pong"},
                                                          {"target": "T", "call": "RecordingScript.Ping"}]}}]})";
    try {
        parse_scene(text, "scene.json", context);
        FAIL() << "loaded a bad scene";
    } catch (const SceneError& error) {
        // The wiring faults come after the structural ones, even when they sit earlier in the
        // file: "Frist" in object 0 is listed behind the duplicate name in object 1. Within each
        // group the order is that of the file.
        const std::vector<std::string> wanted = {
            "scene.json: /objects/0/scripts/1/class: unknown script class 'Nope'",
            "scene.json: /objects/1/name: two root objects are named 'S'",
            "scene.json: /objects/0/scripts/0/fields/Frist: RecordingScript has no field 'Frist' (S)",
            "scene.json: /objects/2/ui/on_tap/0/call: RecordingScript has no handler 'Pong'",
            "scene.json: /objects/2/ui/on_tap/1/target: no object at path 'T'",
        };
        EXPECT_EQ(error.all(), wanted);
        // what() holds just the first fault and the number of the others, here 5 - 1 = 4, while
        // all() gives the full list.
        EXPECT_EQ(std::string(error.what()), wanted.front() + " (and 4 more faults)");
    }
}

}  // namespace
}  // namespace soma
