// The session runner's own rules: error lines that no expectation consumed fail a session.
#include <gtest/gtest.h>

#include <sstream>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "helpers/session_text.hpp"
#include "player/session/session_runner.hpp"

namespace soma {
namespace {

using testing::run_session_text;

// Runs session text against the home fixture scenes; scene 7 writes one error line a frame
// (its launcher grid has no texture).
testing::SessionOutcome run_session(const std::string& text, int start_scene = 0) {
    // The start scene is the one option the tests vary; it is set before the runner sees the
    // options, since it decides how the session begins.
    SessionOptions options = testing::fixture_session_options("home");
    options.start_scene = start_scene;
    return run_session_text(text, options);
}

TEST(SessionRunner, ErrorLinesNoExpectationConsumedFailTheSession) {
    struct Case {
        const char* text;
        int status;
        const char* says;
    };
    // Loading scene 7 runs one frame and so writes one error line; "frame 2" adds two, which makes
    // 3. "expect log error" consumes a single line and leaves 2, while "expect logcount" with 3
    // consumes them all. "allow error" covers only lines with its text, so another text leaves the
    // session failing. In the row where "allow errors" comes after the load, the later frame is
    // covered and the load's own line remains.
    const Case cases[] = {
        {"frame 3", 0, "0 passed, 0 failed"},
        {"load 7", 1, "the session ended with 1 error line that no `expect log error` consumed"},
        {"load 7\nframe 2", 1, "3 error lines"},
        {"load 7\nframe 2\nexpect log error \"Add a texture on the inspector first\"", 1, "2 error lines"},
        {"load 7\nframe 2\nexpect logcount error \"Add a texture on the inspector first\" 3", 0, "1 passed, 0 failed"},
        {"allow errors\nload 7\nframe 2", 0, "0 passed, 0 failed"},
        {"allow error \"Add a texture on the inspector first\"\nload 7", 0, "0 passed, 0 failed"},
        {"allow error \"another text\"\nload 7", 1, "[error] Add a texture on the inspector first"},
        // Allowing covers the lines written after it, not those before.
        {"load 7\nallow errors\nframe", 1, "1 error line"},
        {"allow", 2, "usage: allow errors | allow error \"TEXT\""},
    };
    for (const auto& c : cases) {
        auto result = run_session(c.text);
        EXPECT_EQ(result.status, c.status) << c.text << "\n" << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.text << "\n" << result.output;
    }
}

TEST(SessionRunner, AStartSceneWithNoFileIsAnErrorNamingIt) {
    struct Case {
        int start_scene;
        const char* says;
    };
    // 42 and 3 are in range but have no file, and the message shows the pattern searched for,
    // padded to two digits as in 03. -1 and 100 lie just outside 0 to 99 and are refused as
    // numbers.
    const Case cases[] = {
        {42, "test.session: cannot start: scene 42: no file 42-*.json in "},
        {-1, "test.session: cannot start: scene -1: not a scene number (scenes are 0 to 99)"},
        {100, "scene 100: not a scene number"},
        {3, "scene 3: no file 03-*.json in "},
    };
    for (const auto& c : cases) {
        // The expectation would hold in scene 0, so status 2 shows that the session did not fall
        // back to that scene.
        auto result = run_session("expect scene 0", c.start_scene);
        EXPECT_EQ(result.status, 2) << c.start_scene << "\n" << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.start_scene << "\n" << result.output;
    }
    // With a start scene that does exist the same path succeeds, and the session really begins
    // there.
    EXPECT_EQ(run_session("expect scene 2", 2).status, 0);
}

}  // namespace
}  // namespace soma
