// The viewing session commands: what they accept, what they report and where they fail.
#include <gtest/gtest.h>

#include <sstream>

#include "app/register_all.hpp"
#include "platform/script_registry.hpp"
#include "helpers/session_text.hpp"
#include "player/session/session_runner.hpp"

namespace soma {
namespace {

using testing::run_session_text;

// Runs session text against the viewing fixture scenes.
testing::SessionOutcome run_session(const std::string& text) {
    // The name picks the folder of fixture scenes; the outcome holds the exit status and all the
    // text the session wrote.
    return run_session_text(text, testing::fixture_session_options("viewing"));
}

TEST(ViewingSessionCommands, StatusAndMessageForEachKindOfLine) {
    struct Case {
        const char* text;
        int status;
        const char* says;
    };
    // Status 1 is an expectation that failed, status 2 a line that could not be carried out. A
    // fourth value widens the comparison: 44.9 with tolerance 0.2 accepts 45, which is 0.1 away.
    // In the pointer rows a drag of 10 to the right gives a forward of (-sin 5°, 0, cos 5°), so
    // the model turns half a degree per unit; after "pointer up" the same move turns nothing.
    const Case cases[] = {
        {"camera fov 45\nexpect camera fov 45", 0, "1 passed, 0 failed"},
        {"camera fov 45\nexpect camera fov 44.9 0.2", 0, "1 passed"},
        {"camera fov 45\nexpect camera fov 40", 1, "camera fov is 45, expected 40"},
        {"camera ortho on\ncamera size 2\nexpect camera size 2", 0, "1 passed"},
        {"camera ortho maybe", 2, "expected on or off"},
        {"camera zoom 3", 2, "expected fov, ortho or size"},
        {"load 3\ncamera fov 45", 2, "no main camera"},
        {"expect position Model 0 0 0\nexpect forward Model 0 0 1", 0, "2 passed"},
        {"expect position Model 0 0 1", 1, "Model position is (0, 0, 0), expected (0, 0, 1)"},
        {"expect forward Nowhere 0 0 1", 2, "no object at path 'Nowhere'"},
        {"expect position Model 0 0", 2, "usage: expect position PATH X Y Z [TOLERANCE]"},
        {"touch 1 2 3", 2, "usage: touch"},
        {"touch 400 900 0 0 700 900 0 0\nframe\nexpect value TouchPad1.rotSpeed 0\ntouch none\nframe\n"
         "expect value TouchPad1.rotSpeed 5",
         0, "2 passed"},
        {"pointer sideways", 2, "expected down, move or up"},
        {"pointer down 540 960\npointer move 10 0\nexpect forward Model -0.0871557 0 0.9961947", 0, "1 passed"},
        {"pointer down 540 960\npointer up\npointer move 10 0\nexpect forward Model 0 0 1", 0, "1 passed"},
    };
    for (const auto& c : cases) {
        // Every row is a session of its own, so a camera or pointer left changed by one row does
        // not reach the next.
        auto result = run_session(c.text);
        EXPECT_EQ(result.status, c.status) << c.text << "\n" << result.output;
        // Only a telling part of the message is looked for, so the rows need not repeat the file
        // name or line it may come with.
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.text << "\n" << result.output;
    }
}

}  // namespace
}  // namespace soma
