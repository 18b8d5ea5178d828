// Fuzzes the session language: any text is split into lines and words and run against the
// small viewing fixture scenes (model, camera, touch pad), ending in a pass, a failure or an
// error line, never a crash. Inputs that ask for much time (long waits, many frames) are
// skipped: they are slow, not wrong, and checked by the runner's own range tests.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "fuzz_scripts.hpp"
#include "player/session/session_runner.hpp"

namespace {

constexpr int kMostLines = 64;
constexpr double kMostFrames = 120;
constexpr double kMostSeconds = 2;

// Whether every line asks for little time; also exercises the word splitter on each line.
bool quick(const std::string& text) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (++count > kMostLines) return false;
        soma::Words words;
        try {
            words = soma::split_session_line(line);
        } catch (const soma::SessionError&) {
            continue;
        }
        if (words.size() < 2) continue;
        bool timed = words[0] == "frame" || words[0] == "wait" || words[0] == "monkey";
        if (!timed) continue;
        try {
            double amount = soma::SessionRunner::number(words[1]);
            if (amount > (words[0] == "wait" ? kMostSeconds : kMostFrames)) return false;
        } catch (const soma::SessionError&) {
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soma::ScriptRegistry& registry = soma::fuzzing::all_scripts();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!quick(text)) return 0;
    const std::filesystem::path root = SOMA_SOURCE_DIR;
    soma::SessionOptions options;
    options.engine.scenes_dir = root / "tests" / "fixtures" / "viewing";
    options.engine.assets_dir = root / "assets";
    options.engine.content_dir = root / "content";
    std::ostringstream out;
    soma::SessionRunner runner(registry, options, out);
    runner.run_text(text, "fuzz.session");
    return 0;
}
