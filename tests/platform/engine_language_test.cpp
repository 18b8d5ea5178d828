// Switching the language: every text on screen is looked up again, the choice is kept for the
// next run, and a language the app lacks changes nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "helpers/test_engine.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

// The three objects cover the three ways a text can resolve: a key both languages have, a key only
// the English table has, and a literal without the leading @, which is shown as it stands.
const char* kScene = R"({"objects": [{"name": "Title", "ui": {"kind": "text", "text": "@home.title"}},
                                     {"name": "Only", "ui": {"kind": "text", "text": "@only.english"}},
                                     {"name": "Plain", "ui": {"kind": "text", "text": "Literal"}}]})";

// The parent folders come first because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and is complete before
// anything reads it.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class EngineLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        write(app.folder() / "content/en/home.json", R"({"home.title": "Anatomy", "only.english": "Only in English"})");
        write(app.folder() / "content/es/home.json", R"({"home.title": "Anatomía"})");
        app.load(0, kScene);
    }
    // Reads the text the object holds now, so the same call before and after a switch shows
    // whether it was looked up again. The path must name an object with a ui part, since neither
    // pointer is checked.
    std::string text(const char* path) { return app.object(path)->ui->text; }

    testing::TestEngine app;
};

TEST_F(EngineLanguageTest, StartsInEnglishAndSwitchesEveryTextOnScreen) {
    EXPECT_EQ(app.engine().language(), "en");
    EXPECT_EQ(text("Title"), "Anatomy");
    ASSERT_TRUE(app.engine().set_language("es"));
    EXPECT_EQ(app.engine().language(), "es");
    EXPECT_EQ(text("Title"), "Anatomía");
    EXPECT_EQ(text("Only"), "Only in English");
    EXPECT_EQ(text("Plain"), "Literal");
    EXPECT_EQ(app.engine().prefs().get_string(Engine::kLanguagePreference), "es");
    app.load(0, kScene);  // a scene loaded later is in the new language too
    EXPECT_EQ(text("Title"), "Anatomía");
    EXPECT_EQ(app.log().error_count(), 0);
}

TEST_F(EngineLanguageTest, TheChoiceIsKeptForTheNextRunUnlessTheCommandLineNamesOne) {
    app.engine().set_language("es");
    // A copy, so naming a language in it further down leaves the running engine's own settings
    // alone.
    EngineConfig config = app.engine().config();
    {
        // Built from the same settings, this engine stands for the next run and finds the stored
        // "es". The inner block ends it before the third engine starts.
        Engine next(app.registry(), config);
        EXPECT_EQ(next.language(), "es");
    }
    config.language = "en";
    Engine told(app.registry(), config);
    EXPECT_EQ(told.language(), "en");
    EXPECT_EQ(told.prefs().get_string(Engine::kLanguagePreference), "es") << "a language for one run is not kept";
}

TEST_F(EngineLanguageTest, ALanguageTheAppLacksIsOneErrorAndChangesNothing) {
    for (const char* bad : {"fr", "../es", ""}) {
        EXPECT_FALSE(app.engine().set_language(bad)) << bad;
        EXPECT_EQ(app.engine().language(), "en");
        EXPECT_EQ(text("Title"), "Anatomy");
    }
    // Each of the three refused names adds exactly one line, the empty name included.
    EXPECT_EQ(app.log().error_count(), 3);
    EXPECT_FALSE(app.engine().prefs().has_key(Engine::kLanguagePreference));
}

TEST_F(EngineLanguageTest, AKeptLanguageThatIsNoLongerThereFallsBackToEnglish) {
    // Written straight into the preferences, because set_language refuses a language without a
    // table and so could not store "de".
    app.engine().prefs().set_string(Engine::kLanguagePreference, "de");
    Engine next(app.registry(), app.engine().config());
    EXPECT_EQ(next.language(), "en");
}

TEST_F(EngineLanguageTest, TheHomeScreenButtonsChooseTheLanguage) {
    app.load(0, R"({"objects": [{"name": "Home", "scripts": [{"class": "LanguageChoice"}]},
                                {"name": "Title", "ui": {"kind": "text", "text": "@home.title"}}]})");
    app.call("Home", "LanguageChoice", "Spanish");
    EXPECT_EQ(text("Title"), "Anatomía");
    app.call("Home", "LanguageChoice", "English");
    EXPECT_EQ(text("Title"), "Anatomy");
    // Going back to English stores "en" as a choice of its own; the key is not removed.
    EXPECT_EQ(app.engine().prefs().get_string(Engine::kLanguagePreference), "en");
}

}  // namespace
}  // namespace soma
