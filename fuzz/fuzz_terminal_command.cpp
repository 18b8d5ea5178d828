// Fuzzes the terminal player's command line: any lines, carried out on the small terminal
// fixture scenes (home, heart), give an answer on the screen, never a crash. Waits are
// skipped (slow, not wrong).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_scripts.hpp"
#include "player/terminal/terminal_player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soma::ScriptRegistry& registry = soma::fuzzing::all_scripts();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("wait") != std::string::npos) return 0;
    const std::filesystem::path root = SOMA_SOURCE_DIR;
    soma::TerminalOptions options{.engine = {.scenes_dir = root / "tests" / "fixtures" / "terminal", .assets_dir = root / "assets", .content_dir = root / "content"},
                                  .real_time = false,
                                  .settle = 0.05};
    std::istringstream in(text);
    auto lines = soma::stream_lines(in);
    std::ostringstream out;
    soma::TerminalPlayer player(registry, options, *lines, out);
    player.start();
    std::istringstream commands(text);
    int count = 0;
    for (std::string line; std::getline(commands, line) && ++count <= 32;)
        if (!player.command(line)) break;
    player.screen();
    return 0;
}
