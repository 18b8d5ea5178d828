// The launcher grid's names: set on the shipped home screen from the string table in the
// learner's language, and each fits the part of its tile the picture leaves free.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"
#include "render/text/font.hpp"
#include "render/text/text_layout.hpp"
#include "render/text/text_style.hpp"

namespace soma {
namespace {

// The code serves both as the engine's language setting and as the suffix of the test's name. The
// other two fields are the exact texts expected on the tiles.
struct Language {
    const char* code;
    const char* heart;  // the heart's tile, the fourth drawn
    const char* quit;   // the wide button under the grid
};

class LauncherNamesTest : public ::testing::TestWithParam<Language> {};

TEST_P(LauncherNamesTest, EveryTileIsNamedInTheLanguageAndTheNameFits) {
    const Language& language = GetParam();
    ScriptRegistry registry;
    register_all_scripts(registry);
    std::filesystem::path root = SOMA_SOURCE_DIR;
    // The process id keeps test processes running at the same time out of each other's data
    // folder.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("soma-launcher-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    EngineConfig config;
    config.scenes_dir = root / "scenes";
    config.assets_dir = root / "assets";
    config.content_dir = root / "content";
    config.data_dir = data;
    config.language = language.code;
    std::string error;
    // The test loads the font itself, because it repeats the text layout outside the engine to
    // measure each name.
    auto font = Font::load(root / "assets/fonts/DejaVuSans.ttf", error);
    ASSERT_TRUE(font) << error;
    {
        // The engine lives in an inner scope, so it is destroyed before its data folder is
        // removed.
        Engine engine(registry, config);
        engine.load_scene(0);
        engine.step(1.0 / 60.0);
        const auto& drawn = engine.gui().draw_list();
        ASSERT_EQ(drawn.size(), 10u);
        EXPECT_EQ(drawn[3].text, language.heart);
        EXPECT_EQ(drawn[9].text, language.quit);
        for (const auto& tile : drawn) {
            SCOPED_TRACE(tile.text);
            EXPECT_FALSE(tile.text.empty());
            ASSERT_NE(tile.image, nullptr);
            // The name is laid out only in the part of the tile that tile_name_rect returns, not
            // the whole button. Total height and the width of a single word are checked
            // separately, since either can be what fails.
            TextLayout layout = layout_text(tile.text, *font, tile_name_rect(tile.rect), text_box_for(TextPlace::TileName, TextStyle::Caption));
            EXPECT_TRUE(layout.fits) << "needs " << layout.height << " units of height";
            EXPECT_FALSE(layout.word_too_wide);
        }
    }
    std::filesystem::remove_all(data);
}

// The lambda replaces GoogleTest's numeric suffixes with the language code. Such suffixes must be
// unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, LauncherNamesTest,
                         ::testing::Values(Language{"en", "Heart", "Quit"}, Language{"es", "Corazón", "Salir"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace soma
