// The terminal player: what a screen shows, taps by number, the gesture words, plain output.
#include "player/terminal/terminal_player.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"

namespace soma {
namespace {

const std::filesystem::path kRoot = SOMA_SOURCE_DIR;

struct Player {
    explicit Player(std::string script = "") : in(std::move(script)) {
        register_all_scripts(registry);
        TerminalOptions options{.engine = {.scenes_dir = std::filesystem::path(SOMA_TEST_FIXTURES) / "terminal",
                                           .assets_dir = kRoot / "assets",
                                           .content_dir = kRoot / "content"},
                                .real_time = false};
        lines = stream_lines(in);
        player = std::make_unique<TerminalPlayer>(registry, options, *lines, out);
    }
    ScriptRegistry registry;
    std::istringstream in;
    std::ostringstream out;
    std::unique_ptr<LineSource> lines;
    std::unique_ptr<TerminalPlayer> player;
};

TEST(TerminalPlayer, ShowsVisibleTextsInReadingOrderAndNumbersTheButtons) {
    Player p;
    p.player->start();
    EXPECT_EQ(p.player->screen(),
              "== home (scene 0) ==\n"
              "# Pick a system\n"
              "One body system at a time.\n"
              "  [1] Open the heart\n");
    ASSERT_EQ(p.player->buttons().size(), 1u);
}

TEST(TerminalPlayer, WrapsAccentedTextsByCharactersNotBytes) {
    const auto folder = std::filesystem::temp_directory_path() / ("soma-terminal-utf8-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Two words fit a 21-column line by characters, though not by bytes.
    std::ofstream(folder / "00-home.json") << R"({"objects": [{"name": "T", "ui": {"kind": "text", "rect": [0, 0, 100, 100],
        "text": "corazóncit añoñoñoño árbolesño ¿pequeño?"}}]})";
    ScriptRegistry registry;
    register_all_scripts(registry);
    std::istringstream in;
    auto lines = stream_lines(in);
    std::ostringstream out;
    TerminalPlayer player(registry, {.engine = {.scenes_dir = folder, .assets_dir = kRoot / "assets", .content_dir = kRoot / "content"},
                                     .real_time = false, .width = 21}, *lines, out);
    player.start();
    EXPECT_EQ(player.screen(), "== home (scene 0) ==\ncorazóncit añoñoñoño\nárbolesño ¿pequeño?\n");
    std::filesystem::remove_all(folder);
}

TEST(TerminalPlayer, ANumberTapsItsButtonAndDelayedLoadsShow) {
    Player p;
    p.player->start();
    EXPECT_TRUE(p.player->command("1"));
    EXPECT_EQ(p.player->engine().loaded_scene_index(), 3);
    std::string screen = p.player->screen();
    EXPECT_NE(screen.find("# The heart\n  [1] Home\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Model: facing 0° about the up axis, tilted 0°\nCamera zoom: field of view 60°\n"), std::string::npos) << screen;
}

TEST(TerminalPlayer, DragTurnsTheModelAndPinchZooms) {
    Player p;
    p.player->start();
    p.player->command("1");
    p.player->command("drag 100 0");
    EXPECT_NE(p.player->screen().find("facing -50° about the up axis"), std::string::npos) << p.player->screen();
    p.player->command("pinch out 40");
    EXPECT_NE(p.player->screen().find("field of view 40°"), std::string::npos) << p.player->screen();
    p.player->command("pinch in 100");
    EXPECT_NE(p.player->screen().find("field of view 60°"), std::string::npos) << p.player->screen();
}

TEST(TerminalPlayer, RefusesWhatItCannotDo) {
    Player p;
    p.player->start();
    struct Case {
        const char* line;
        const char* answer;
    };
    for (const Case& c : {Case{"7", "There is no button 7 on this screen."}, Case{"fly", "Unknown command 'fly'"},
                          Case{"drag", "Say how far"}, Case{"pinch sideways", "Say pinch in"}, Case{"close", "No full-screen ad"}}) {
        p.out.str("");
        EXPECT_TRUE(p.player->command(c.line));
        EXPECT_NE(p.out.str().find(c.answer), std::string::npos) << c.line << " gave " << p.out.str();
    }
    EXPECT_EQ(p.player->engine().loaded_scene_index(), 0);
}

TEST(TerminalPlayer, RunsAScriptFromAStreamInPlainText) {
    Player p("1\nwait 0.5\n1\nwait 1\nquit\n1\n");
    EXPECT_EQ(p.player->run(), 0);
    std::string text = p.out.str();
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_NE(text.find("== heart (scene 3) =="), std::string::npos);
    EXPECT_EQ(p.player->engine().loaded_scene_index(), 0);  // Home, then quit; the last line is never read
    EXPECT_TRUE(text.ends_with("Goodbye.\n")) << text;
}

}  // namespace
}  // namespace soma
