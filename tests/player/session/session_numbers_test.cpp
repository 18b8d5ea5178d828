// Numbers in sessions: every count and time is checked, so no line runs for ever, runs
// nothing while passing, or converts a number that does not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "helpers/session_text.hpp"
#include "player/session/session_runner.hpp"

namespace soma {
namespace {

// Only the frame time differs from the fixture's usual options; the default is sixty frames a
// second.
SessionOptions viewing_options(double frame_time = 1.0 / 60.0) {
    SessionOptions options = testing::fixture_session_options("viewing");
    options.frame_time = frame_time;
    return options;
}

testing::SessionOutcome run_session(const std::string& text, double frame_time = 1.0 / 60.0) {
    return testing::run_session_text(text, viewing_options(frame_time));
}

TEST(SessionNumbers, EveryCountAndTimeIsCheckedWithItsRange) {
    struct Case {
        const char* text;
        int status;
        const char* says;
    };
    // The first row shows that zero is a valid count and a valid time. The quoted " 3" keeps its
    // leading space and is refused for it, so numbers are not trimmed. 1e39 fits a double but not
    // a float, whose largest value is about 3.4e38, so it gets the out of range message, while nan
    // and inf are refused as not being numbers at all.
    const Case cases[] = {
        {"frame 0\nframe 3\nwait 0\nwait 0.05\nload 0\nexpect scene 0", 0, "1 passed, 0 failed"},
        {"frame 1e10", 2, "expected a whole number from 0 to 1000000, found '1e10'"},
        {"frame -5", 2, "expected a whole number from 0 to 1000000, found '-5'"},
        {"frame 0x10", 2, "found '0x10'"},
        {"frame 2.5", 2, "found '2.5'"},
        {"frame \" 3\"", 2, "found ' 3'"},
        {"load 3.7", 2, "expected a whole number from 0 to 99, found '3.7'"},
        {"load 1e10", 2, "expected a whole number from 0 to 99, found '1e10'"},
        {"expect scene 1e10", 2, "expected a whole number from 0 to 99"},
        {"expect scene -1", 2, "expected a whole number from 0 to 99"},
        {"expect logcount error \"x\" 1e10", 2, "expected a whole number from 0 to 2147483647"},
        {"wait -1", 2, "expected seconds from 0 to 3600, found '-1'"},
        {"wait 1e300", 2, "expected seconds from 0 to 3600, found '1e300'"},
        {"wait nan", 2, "expected a number, found 'nan'"},
        {"wait inf", 2, "expected a number, found 'inf'"},
        {"camera fov 1e39", 2, "the number '1e39' is out of range"},
        {"camera size -1e39", 2, "the number '-1e39' is out of range"},
        {"touch 0 0 0 0 1e39 0 0 0", 2, "the number '1e39' is out of range"},
    };
    for (const auto& c : cases) {
        auto result = run_session(c.text);
        EXPECT_EQ(result.status, c.status) << c.text << "\n" << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.text << "\n" << result.output;
    }
}

TEST(SessionNumbers, AFrameTimeThatCannotRunASessionIsRefusedBeforeItStarts) {
    const double inf = std::numeric_limits<double>::infinity();
    // 1e-300 is positive and finite, yet a wait of one second would need 1e300 frames. NaN is in
    // the list because it compares false with everything, so a check that only asks whether the
    // value is too small or too large would let it through.
    for (double dt : {0.0, -1.0 / 60, 1e-300, 2.0, inf, -inf, std::nan("")}) {
        auto result = run_session("wait 1", dt);
        EXPECT_EQ(result.status, 2) << dt;
        EXPECT_NE(result.output.find("the frame time (--dt) must be from 0.0001 to 1 seconds"), std::string::npos) << result.output;
    }
    // The lower limit itself is allowed: one second at 0.0001 is about 10000 frames, and the
    // expectation after the wait must still be reached.
    EXPECT_EQ(run_session("wait 1\nexpect scene 0", 1e-4).status, 0) << "the smallest frame time still runs";
}

TEST(SessionNumbers, ASessionFileThatIsNotARegularFileIsNamedByItsFault) {
    ScriptRegistry registry;
    register_all_scripts(registry);
    std::ostringstream out;
    SessionRunner runner(registry, viewing_options(), out);
    const auto folder = std::filesystem::path(SOMA_TEST_FIXTURES);
    EXPECT_EQ(runner.run_file(folder), 2);
    // The whole output is compared, so the fault must be the only line written, with no summary of
    // passed and failed after it.
    EXPECT_EQ(out.str(), folder.string() + ": is not a regular file but a folder\n");
}

}  // namespace
}  // namespace soma
