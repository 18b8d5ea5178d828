// The string table in a language: the language's texts over English, the keys it lacks shown in
// English and listed, the Latin terms beside every language, and bad files reported by name.
#include "platform/content_table.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content_language.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

// Gives each test its own content tree with the folders en, es and latin, one heart.json in each.
// English has one key more than Spanish, and the Latin file has one term and one null entry; the
// tests depend on exactly these differences.
class ContentTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("soma-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left, and lets a test call SetUp() again to start
        // from a fresh tree.
        fs::remove_all(root);
        write("en/heart.json", R"({"heart.title": "The heart", "heart.text": "It pumps.", "home.title": "Soma"})");
        write("es/heart.json", R"({"heart.title": "El corazón", "heart.text": "Bombea la sangre; ¿y qué más? Año, niño."})");
        write("latin/heart.json", R"({"labels.HEART.LeftVentricleTEXT": "ventriculus sinister", "organs.Heart.13": null})");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text) {
        // An ofstream does not create missing folders, so the parent must exist first.
        fs::create_directories((root / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // table loads it. Binary mode keeps the bytes as given.
        std::ofstream(root / name, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(ContentTableTest, ALanguageShowsItsOwnTextsAndEnglishWhereItHasNone) {
    ContentTable table;
    table.load_language(root, "es");
    EXPECT_EQ(table.language(), "es");
    EXPECT_EQ(table.find("heart.title"), "El corazón");
    EXPECT_EQ(table.find("heart.text"), "Bombea la sangre; ¿y qué más? Año, niño.");
    EXPECT_EQ(table.find("home.title"), "Soma");
    // Only home.title is listed: the two heart keys exist in English as well, but Spanish supplies
    // its own texts for them.
    EXPECT_EQ(table.fallbacks(), std::set<std::string>{"home.title"});
    EXPECT_TRUE(table.problems().empty());
}

TEST_F(ContentTableTest, LatinTermsAreTextsInEveryLanguageAndANullEntryIsNone) {
    for (const char* language : {"en", "es"}) {
        ContentTable table;
        table.load_language(root, language);
        // A Latin term is found under its key with .latin added, whichever language is loaded.
        EXPECT_EQ(table.find("labels.HEART.LeftVentricleTEXT.latin"), "ventriculus sinister") << language;
        EXPECT_EQ(table.find("organs.Heart.13.latin"), std::nullopt) << language;
        // A null entry is known but has no term: has_entry() is true while find() gives nothing
        // and terms() leaves it out. Unlike find(), latin() takes the key without the suffix.
        EXPECT_TRUE(table.latin().has_entry("organs.Heart.13"));
        EXPECT_EQ(table.latin().terms(), (std::map<std::string, std::string>{{"labels.HEART.LeftVentricleTEXT", "ventriculus sinister"}}));
    }
}

TEST_F(ContentTableTest, ANameThatIsNoLanguageOrHasNoFolderGivesEnglishAndSaysSo) {
    struct Case {
        const char* language;
        const char* problem;
    };
    // The first three are refused by their form, so a name with path parts is turned down as a
    // code even where the folder exists, as with ../en. The last is a well-formed code that merely
    // has no folder here.
    for (const Case& c : {Case{"../en", "is not a language code"}, Case{"es/../../etc", "is not a language code"},
                          Case{"", "is not a language code"}, Case{"fr", "no such language folder"}}) {
        ContentTable table;
        table.load_language(root, c.language);
        EXPECT_EQ(table.language(), "en") << c.language;
        EXPECT_EQ(table.find("heart.title"), "The heart") << c.language;
        // Must be exactly one: falling back to English adds no further problem, and the next line
        // needs an element to read.
        ASSERT_EQ(table.problems().size(), 1u) << c.language;
        EXPECT_NE(table.problems()[0].find(c.problem), std::string::npos) << table.problems()[0];
    }
}

TEST_F(ContentTableTest, BadFilesAndEntriesAreReportedWithTheirFileAndTheRestIsTaken) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    };
    // Each case adds one bad file to the good tree. The repeated keys are charged to twice.json,
    // so heart.json has to be taken before it. The last case repeats a key whose first entry is
    // null, which shows that a null entry still claims its key.
    const Case cases[] = {
        {"es/broken.json", R"({"a": )", "es/broken.json: is not a JSON object"},
        {"es/list.json", R"(["a"])", "es/list.json: is not a JSON object"},
        {"es/number.json", R"({"n": 3})", "es/number.json: /n: expected a text"},
        {"es/twice.json", R"({"heart.title": "Otra vez"})", "es/twice.json: /heart.title: already defined in"},
        {"latin/number.json", R"({"k": 1})", "latin/number.json: /k: expected a term or null"},
        {"latin/empty.json", R"({"k": ""})", "latin/empty.json: /k: an empty term"},
        {"latin/twice.json", R"({"organs.Heart.13": "cor"})", "latin/twice.json: /organs.Heart.13: already defined in"},
    };
    for (const Case& c : cases) {
        // Rebuilds the tree for each case. Without this the bad files would pile up, and the
        // second case would already find two problems instead of one.
        SetUp();
        write(c.file, c.text);
        ContentTable table;
        table.load_language(root, "es");
        ASSERT_EQ(table.problems().size(), 1u) << c.file;
        EXPECT_NE(table.problems()[0].find(c.problem), std::string::npos) << table.problems()[0];
        // The good file beside the bad one is still loaded.
        EXPECT_EQ(table.find("heart.text"), "Bombea la sangre; ¿y qué más? Año, niño.") << c.file;
    }
}

TEST_F(ContentTableTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    fs::create_symlink(root / "en" / "heart.json", root / "es" / "linked.json");  // planted link: not followed
    // A folder whose name ends like a table is passed over without a problem.
    fs::create_directories(root / "es" / "folder.json");
    // The JSON is well formed, so size alone is the reason for refusing it: 5 MiB of text against
    // a limit of 4.
    write("es/huge.json", "{\"big\": \"" + std::string(5 << 20, 'x') + "\"}");
    ContentTable table;
    table.load_language(root, "es");
    EXPECT_EQ(table.find("big"), std::nullopt);
    EXPECT_EQ(table.find("heart.title"), "El corazón");
    // Only the oversized file is reported. Had the link been followed, its keys would have
    // repeated those of es/heart.json and added problems.
    ASSERT_EQ(table.problems().size(), 1u);
    EXPECT_NE(table.problems()[0].find("huge.json: is larger than 4 MiB"), std::string::npos) << table.problems()[0];
}

TEST(ContentLanguage, CodesAreShortLettersAndNothingThatReachesAnotherFolder) {
    for (const char* good : {"en", "es", "pt-BR", "ast"}) EXPECT_TRUE(is_language_code(good)) << good;
    // Besides wrong length and case, the samples cover path parts, an underscore for the hyphen, a
    // missing or lower-case region, and a trailing newline, which a loose pattern match could let
    // through. The name latin must fail because that folder holds terms, not a language.
    for (const char* bad : {"", "e", "english", "EN", "es-", "es-br", "../es", "es/", "latin", "en\n", "pt_BR"})
        EXPECT_FALSE(is_language_code(bad)) << bad;
}

TEST(ContentLanguage, TheShippedContentHasEnglishFirst) {
    // Reads the content folder of the source tree, not a temporary one, so this test depends on
    // the real files.
    auto languages = available_languages(fs::path(SOMA_SOURCE_DIR) / "content");
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "en");
    EXPECT_EQ(std::count(languages.begin(), languages.end(), "latin"), 0);
}

}  // namespace
}  // namespace soma
