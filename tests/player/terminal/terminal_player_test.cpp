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

// A player that writes to a string and takes its input from the script text, by default on the
// small terminal fixture scenes at 78 columns. Tests either call command() directly or let run()
// read the script. The player is declared last and so destroyed first, ahead of the registry,
// streams and line source it was given.
struct Player {
    explicit Player(std::string script = "", std::filesystem::path scenes = std::filesystem::path(SOMA_TEST_FIXTURES) / "terminal",
                    int width = 78)
        : in(std::move(script)) {
        register_all_scripts(registry);
        // With real_time off, frames follow each other without waiting for the clock, so a "wait
        // 1" costs the test far less than a second.
        TerminalOptions options{.engine = {.scenes_dir = scenes,
                                           .assets_dir = kRoot / "assets",
                                           .content_dir = kRoot / "content"},
                                .real_time = false,
                                .width = width};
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
    // The whole screen is compared, which fixes the layout too: a heading with scene name and
    // number, "# " before a title, and the indented number in brackets before a button.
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
    // "corazóncit añoñoñoño" is 20 characters and fits in 21 columns, but it is 25 bytes because
    // each accented letter takes two. The next word would bring the line to 30 characters, so it
    // starts the second line, which has 19 characters and 23 bytes.
    EXPECT_EQ(player.screen(), "== home (scene 0) ==\ncorazóncit añoñoñoño\nárbolesño ¿pequeño?\n");
    std::filesystem::remove_all(folder);
}

TEST(TerminalPlayer, ANumberTapsItsButtonAndDelayedLoadsShow) {
    Player p;
    p.player->start();
    EXPECT_TRUE(p.player->command("1"));
    // The command returns only after enough frames have run for the button's load to finish, so
    // the new scene can be checked at once.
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
    // A drag of 100 to the right turns the model by -50 degrees, half a degree for each pixel.
    EXPECT_NE(p.player->screen().find("facing -50° about the up axis"), std::string::npos) << p.player->screen();
    p.player->command("pinch out 40");
    EXPECT_NE(p.player->screen().find("field of view 40°"), std::string::npos) << p.player->screen();
    p.player->command("pinch in 100");
    // The view comes back to 60 and no further, although this pinch is two and a half times as
    // long as the one that narrowed it to 40.
    EXPECT_NE(p.player->screen().find("field of view 60°"), std::string::npos) << p.player->screen();
    // Without a distance, a pinch is a small step of zoom, not a jump to a limit.
    p.player->command("pinch out");
    EXPECT_NE(p.player->screen().find("field of view 50°"), std::string::npos) << p.player->screen();
    p.player->command("pinch in");
    EXPECT_NE(p.player->screen().find("field of view 60°"), std::string::npos) << p.player->screen();
}

TEST(TerminalPlayer, RefusesWhatItCannotDo) {
    Player p;
    p.player->start();
    struct Case {
        const char* line;
        const char* answer;
    };
    // The rows cover an unknown button, an unknown word, missing or unreadable amounts, and
    // commands that need an ad on show. Help is among them because its answer has to end with the
    // prompt as well.
    for (const Case& c : {Case{"7", "There is no button 7 on this screen."}, Case{"fly", "Unknown command 'fly'"},
                          Case{"drag", "Say how far"}, Case{"pinch sideways", "Say pinch in"}, Case{"close", "No full-screen ad"},
                          Case{"watch", "No video ad is on show."}, Case{"left soon", "Say how long to hold it"},
                          Case{"wait forever", "Say how long"}, Case{"help", "quit            leave Soma (asks first)"}}) {
        // Emptying the output first means that the text found, and the prompt at the end, belong
        // to this line alone.
        p.out.str("");
        EXPECT_TRUE(p.player->command(c.line));
        EXPECT_NE(p.out.str().find(c.answer), std::string::npos) << c.line << " gave " << p.out.str();
        // Every answer ends with the prompt, so the learner knows to type again.
        EXPECT_TRUE(p.out.str().ends_with("\n> ")) << c.line << " gave " << p.out.str();
    }
    // None of the lines pressed a button or loaded a scene on the way.
    EXPECT_EQ(p.player->engine().loaded_scene_index(), 0);
}

TEST(TerminalPlayer, RunsAScriptFromAStreamInPlainText) {
    // The first 1 opens the heart; there button 1 is Home, so the second 1 goes back. The 1 after
    // "yes" would open the heart again, so ending in scene 0 proves that it was not read.
    Player p("1\nwait 0.5\n1\nwait 1\nquit\nyes\n1\n");
    EXPECT_EQ(p.player->run(), 0);
    std::string text = p.out.str();
    // Output that goes to a plain stream holds no escape sequences, neither colours nor cursor
    // moves.
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_NE(text.find("== heart (scene 3) =="), std::string::npos);
    EXPECT_EQ(p.player->engine().loaded_scene_index(), 0);  // Home, then quit; the last line is never read
    EXPECT_TRUE(text.ends_with("Goodbye.\n")) << text;
}

TEST(TerminalPlayer, QuitAsksFirstAndOnlyYesLeaves) {
    // "no" answers the question and is not run as a command. The short forms q and y work like the
    // full words. Had the last 1 been read, it would have pressed Home and left scene 0 loaded.
    Player p("quit\nno\n1\nq\ny\n1\n");
    EXPECT_EQ(p.player->run(), 0);
    std::string text = p.out.str();
    EXPECT_NE(text.find("Leave Soma? Type yes to leave, anything else to stay.\n> Staying in Soma.\n> "), std::string::npos) << text;
    EXPECT_EQ(p.player->engine().loaded_scene_index(), 3);  // the 1 after "no" was read; the last one never
    EXPECT_TRUE(text.ends_with("Goodbye.\n")) << text;
}

// The shipped scenes, for what the test fixtures do not have: ads, overlays, the launcher grid.
const std::filesystem::path kScenes = kRoot / "scenes";

// Looks up a button's number by its caption. screen() is called first, and its text dropped, so
// that the list matches what is shown now. Button numbers start at 1, so 0 means that no button
// has this caption.
int number_of(TerminalPlayer& player, const std::string& caption) {
    player.screen();
    for (const auto& button : player.buttons())
        if (button.caption == caption) return button.number;
    return 0;
}

TEST(TerminalPlayer, BackClosesAFullScreenAdAndWatchPlaysTheVideoToItsEnd) {
    for (const char* way : {"back", "watch"}) {
        Player p("", kScenes);
        p.player->start();
        std::string log;
        // The sink is added after start(), so the log holds only what happens from here on.
        p.player->engine().log().add_sink([&log](const LogLine& line) { log += line.text + "\n"; });
        p.player->advance(1.5);  // the rewarded video loads
        // If the button were missing this would send "0", and the check for a full-screen ad below
        // would stop the test.
        EXPECT_TRUE(p.player->command(std::to_string(number_of(*p.player, "Watch a video"))));
        ASSERT_NE(p.player->engine().ads().full_screen(), nullptr) << way;
        EXPECT_NE(p.player->screen().find("Type watch to watch it to the end, or close (or back) to close it."), std::string::npos);
        EXPECT_TRUE(p.player->command(way));
        EXPECT_EQ(p.player->engine().ads().full_screen(), nullptr) << way;
        EXPECT_EQ(p.player->engine().loaded_scene_index(), 0) << way;  // the back key did not also reach home's exit
        bool rewarded = log.find("HandleRewardedAdRewarded event received for 10 coins") != std::string::npos;
        // The reward must be logged for "watch" and must be absent for "back"; the closed event is
        // expected both ways.
        EXPECT_EQ(rewarded, std::string(way) == "watch") << way << "\n" << log;
        EXPECT_NE(log.find("HandleRewardedAdClosed event received"), std::string::npos) << way << "\n" << log;
    }
}

TEST(TerminalPlayer, AButtonKeepsItsNumberWhenAnOverlayOpens) {
    Player p("", kScenes);
    p.player->start();
    // The help card opens over the walkthrough card; the system buttons below both stay.
    int help = number_of(*p.player, "Help"), kidneys = number_of(*p.player, "Kidneys and urinary tract");
    // 0 would mean the caption was not found, and the comparisons that follow would say nothing.
    ASSERT_GT(help, 0);
    ASSERT_GT(kidneys, 0);
    p.player->command(std::to_string(help));
    std::string screen = p.player->screen();
    EXPECT_NE(screen.find("[" + std::to_string(kidneys) + "] Kidneys and urinary tract\n"), std::string::npos) << screen;
    // Help was pressed and its card is now open, yet the button is still listed under the number
    // the learner used.
    EXPECT_EQ(number_of(*p.player, "Help"), help);
    // A screen whose buttons are all new numbers from 1 again.
    p.player->command(std::to_string(kidneys));
    EXPECT_EQ(p.player->engine().loaded_scene_index(), 9);
    // The number is looked up in the new scene, so it comes from the fresh count that starts
    // there.
    int parts = number_of(*p.player, "Kidney");
    ASSERT_GT(parts, 0);
    EXPECT_LT(parts, 10);  // not counted on from home's numbers
    p.player->command(std::to_string(parts));
    // Pressing the part leads to buttons that were not on the screen before, so counting starts at
    // 1 once more.
    EXPECT_EQ(number_of(*p.player, "Protective coverings"), 1);
}

TEST(TerminalPlayer, WrapsEveryTextAtTheWidthItIsGiven) {
    // A narrow, a medium and a wide terminal, so a wrap width fixed in the code would fail at
    // least one of them.
    for (int width : {30, 50, 120}) {
        Player p("", kScenes, width);
        p.player->start();
        p.player->command("3");
        std::istringstream lines(p.player->screen());
        int longest = 0;
        for (std::string line; std::getline(lines, line);) longest = std::max(longest, static_cast<int>(line.size()));
        EXPECT_LE(longest, width) << width;
        // The longest line must come within 15 columns of the width: at 120 it has to be longer
        // than 105, which text wrapped for a narrower terminal would not reach.
        EXPECT_GT(longest, width - 15) << width;  // and uses the width it has
    }
}

TEST(TerminalPlayer, TheArrowKeysTurnTheWalkingFigure) {
    struct Case {
        const char* line;
        float x;  // the forward axis' x after the turn (50 degrees a second)
    };
    // One second at 50 degrees a second gives sin 50° = 0.766. A bare arrow key, sent as its
    // escape sequence, gives sin 25° = 0.423, so it counts as half a second of holding. Turning
    // left gives the same values with a minus sign.
    for (const Case& c : {Case{"right 1", 0.7660444f}, Case{"left 1", -0.7660444f}, Case{"\x1b[C", 0.4226183f}, Case{"\x1b[D", -0.4226183f}}) {
        Player p("", std::filesystem::path(SOMA_TEST_FIXTURES) / "viewing");
        p.player->start();
        p.player->engine().load_scene(2);
        // load_scene() only asks for the scene; frames have to run before Mover exists and can be
        // turned.
        p.player->advance(0.1);
        EXPECT_TRUE(p.player->command(c.line));
        auto mover = p.player->engine().find_object("Mover");
        ASSERT_TRUE(mover);
        // One frame too many would turn the figure by another 0.83 degrees and shift x by about
        // 0.009, so this tolerance still catches it while allowing for float rounding.
        EXPECT_NEAR(mover->transform.forward().x, c.x, 1e-3) << c.line;
    }
}

// Input that stays silent a while before it ends, as a learner who only watches.
class IdleLines : public LineSource {
public:
    explicit IdleLines(int polls) : polls_(polls) {}
    // Returns at once without a line and ignores the time it may wait; each call uses up one poll,
    // which makes the length of the run exact.
    std::optional<std::string> next(double) override {
        --polls_;
        return std::nullopt;
    }
    // Once the polls are used up the input counts as ended, and that is what lets run() return.
    bool closed() const override { return polls_ <= 0; }

private:
    int polls_;
};

TEST(TerminalPlayer, HomeIsShownOnceAtStartAndAnArrivingBannerIsOneLine) {
    ScriptRegistry registry;
    register_all_scripts(registry);
    TerminalOptions options{.engine = {.scenes_dir = kScenes, .assets_dir = kRoot / "assets", .content_dir = kRoot / "content"},
                            .real_time = false};
    // At sixty frames a second, 150 polls of one frame each make the two and a half seconds.
    IdleLines idle(150);  // two and a half seconds of frames: the banner loads after one
    std::ostringstream out;
    TerminalPlayer player(registry, options, idle, out);
    player.run();
    std::string text = out.str();
    size_t first = text.find("== home (scene 0) ==");
    ASSERT_NE(first, std::string::npos) << text;
    // The search starts one character past the first heading, so it finds a second one anywhere
    // later in the output.
    EXPECT_EQ(text.find("== home (scene 0) ==", first + 1), std::string::npos) << text;
    // The prompt follows the banner line directly, so its arrival did not draw the whole screen
    // again.
    EXPECT_NE(text.find("\nBanner ad at the bottom (soma-banner)\n> "), std::string::npos) << text;
}

}  // namespace
}  // namespace soma
