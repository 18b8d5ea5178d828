// The terminal player under hostile input: scene texts cannot drive the terminal, a huge
// input line is taken at once and refused, gesture sizes are bounded.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "player/terminal/printable_text.hpp"
#include "player/terminal/terminal_player.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;
const fs::path kRoot = SOMA_SOURCE_DIR;

TEST(PrintableText, DropsWhatATerminalWouldActOnAndKeepsTheText) {
    // Only the control byte goes; the printable rest of a sequence stays as harmless text. U+009B
    // is C2 9B in UTF-8, and its literal is split in two because the hex escape would otherwise
    // swallow the digits 31. Tab, newline and return each become one space. Every byte of a
    // malformed sequence turns into its own U+FFFD, so the cut E2 82 gives two. C0 9B must not be
    // decoded leniently, as that would yield the escape character 1B.
    const std::pair<std::string, std::string> cases[] = {
        {"Heart", "Heart"},
        {"field of view 60\xC2\xB0, caf\xC3\xA9", "field of view 60\xC2\xB0, caf\xC3\xA9"},
        {"\x1b]0;owned\x07Title", "]0;ownedTitle"},      // sets the window title
        {"\x1b[2J\x1b[31mred", "[2J[31mred"},            // clears the screen, colours
        {"a\xC2\x9B" "31mb", "a31mb"},                    // the one-character CSI (C1)
        {"del\x7F", "del"},
        {"one\ttwo\nthree\r", "one two three "},
        {"bad \xFF\xFE byte", "bad \xEF\xBF\xBD\xEF\xBF\xBD byte"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\x9B", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::string("nul\0end", 7), "nulend"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printable_text(text), shown) << text;
}

// A player on a given scene folder with no typed input: the tests pass lines straight to command()
// and read what collects in out. Members are destroyed in reverse order, so the player goes first,
// before the lines, streams and registry it was built on.
struct Player {
    explicit Player(const fs::path& scenes) {
        register_all_scripts(registry);
        TerminalOptions options{.engine = {.scenes_dir = scenes, .assets_dir = kRoot / "assets", .content_dir = kRoot / "content"},
                                .real_time = false};
        lines = stream_lines(in);
        player = std::make_unique<TerminalPlayer>(registry, options, *lines, out);
        player->start();
    }
    ScriptRegistry registry;
    std::istringstream in;
    std::ostringstream out;
    std::unique_ptr<LineSource> lines;
    std::unique_ptr<TerminalPlayer> player;
};

TEST(TerminalHostileInput, SceneTextsReachTheTerminalWithoutControlCharacters) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("soma-terminal-hostile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "00-home.json") << R"({"objects": [{"name": "Canvas", "children": [
        {"name": "T", "ui": {"kind": "text", "style": "title", "order": 0, "text": "\u001b]0;owned\u0007Title"}},
        {"name": "B", "ui": {"kind": "text", "order": 1, "text": "Body \u001b[2J\u009b31m text"}}]}]})";
    Player p(folder);
    std::string screen = p.player->screen();
    fs::remove_all(folder);
    EXPECT_EQ(screen.find('\x1b'), std::string::npos) << screen;
    EXPECT_EQ(screen.find('\x07'), std::string::npos) << screen;
    EXPECT_EQ(screen.find("\xC2\x9B"), std::string::npos) << screen;
    // The title marker "# " is the player's own. From the body the escape and U+009B are dropped,
    // which joins "[2J" and "31m".
    EXPECT_NE(screen.find("# ]0;ownedTitle\nBody [2J31m text\n"), std::string::npos) << screen;
}

TEST(TerminalHostileInput, GestureSizesAndLineLengthsAreBounded) {
    Player p(fs::path(SOMA_TEST_FIXTURES) / "terminal");
    // Button 1 leads to a scene with a camera, whose field of view is read again at the end to
    // show that no refused pinch moved it.
    p.player->command("1");
    // The last row is one byte over the limit, the shortest line that must be refused.
    const std::pair<std::string, const char*> cases[] = {
        {"pinch out 1e20", "Say how far, up to 10000 pixels: pinch out 200."},
        {"pinch in -5", "Say how far"},
        {"pinch in 5x", "Say how far"},
        {"drag 1e20 0", "Say how far"},
        {std::string(kMaxCommandLineBytes + 1, 'x'), "That line is longer than 4096 characters; it was ignored."},
    };
    for (const auto& [line, answer] : cases) {
        p.out.str("");
        // True means the player goes on: a refused line does not end the game.
        EXPECT_TRUE(p.player->command(line));
        EXPECT_NE(p.out.str().find(answer), std::string::npos) << line.substr(0, 40) << " gave " << p.out.str();
    }
    EXPECT_NE(p.player->screen().find("field of view 60"), std::string::npos) << "the camera is untouched";
}

TEST(TerminalHostileInput, AHugeLineIsReadAtOnceAndHeldOnlyUpToTheLimit) {
    // From a file, all of the input is there at once, as when a long text is pasted.
    const fs::path file = fs::temp_directory_path() / ("soma-terminal-long-line-" + std::to_string(::getpid()));
    // 10 << 20 is 10485760 characters, far over the limit. The temporary stream is closed at the
    // end of this statement, so the file is complete before it is opened for reading.
    std::ofstream(file) << std::string(10 << 20, 'x') << "\nlook\n";
    int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    auto lines = fd_lines(fd);
    int calls = 0;
    std::optional<std::string> first;
    // next() may come back empty while the line is still being gathered. The cap on calls turns a
    // reader that never finishes into a failed test, not a hanging one.
    while (!first && calls < 10000) {
        first = lines->next(1.0);
        ++calls;
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), kMaxCommandLineBytes + 1) << "only enough is kept to tell it is too long";
    EXPECT_LE(calls, 3) << "the whole line is read when it is there, not a little a frame";
    // The rest of the long line was thrown away up to its newline, so the following line arrives
    // whole.
    EXPECT_EQ(lines->next(1.0), "look");
    ::close(fd);
    fs::remove(file);
}

}  // namespace
}  // namespace soma
