// `expect java`: matches the recording bridge's calls in order, from after the last match.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/register_all.hpp"
#include "helpers/share_fixture.hpp"
#include "platform/java_bridge_recording.hpp"
#include "platform/script_registry.hpp"
#include "player/session/session_runner.hpp"

namespace soma {
namespace {

using ::testing::HasSubstr;

// Runs short session texts against a recording Java bridge and compares the exit status and a
// piece of the output. Each row gets its own runner and output stream, while the share fixture
// with its bridge serves all rows. Status 0 means every expectation held, 1 that an expected call
// was not found, and 2 that the line itself was malformed. A match moves the search position past
// the matched call: after showAdMob is found once, nothing is left to search, hence "calls:
// (none)", and after hideInMobi only later calls could satisfy the expectation of hideAdMob.
TEST(ExpectJava, MatchesCallsInOrderAndReportsWhatCameInstead) {
    testing::ShareFixture share{std::make_shared<RecordingJavaBridge>()};
    ScriptRegistry registry;
    register_all_scripts(registry);
    SessionOptions options;
    options.engine.scenes_dir = std::filesystem::path(SOMA_TEST_FIXTURES) / "java";
    struct Case {
        const char* script;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {"call Share.InitializeAds\nexpect java \"Plugins.instance()\"\nexpect java \"Plugins.instance().initializeAdMob('0a1b2c3d4e5f607')\"\n", 0,
         "2 passed, 0 failed"},
        // A call matched once is not matched again. (Each run starts afresh, so it initialises.)
        {"call Share.InitializeAds\ncall Share.DisplayAdmob\nexpect java \"Plugins.instance().showAdMob()\"\nexpect java \"Plugins.instance().showAdMob()\"\n", 1,
         "calls: (none)"},
        {"call Share.InitializeAds\ncall Share.HideAllAds\nexpect java \"Plugins.instance().hideInMobi()\"\nexpect java \"Plugins.instance().hideAdMob()\"\n", 1,
         "no such call since the last match"},
        {"expect java\n", 2, "usage: expect java \"CALL\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::ostringstream out;
        SessionRunner runner(registry, options, out);
        EXPECT_EQ(runner.run_text(c.script, "test.session"), c.status);
        EXPECT_THAT(out.str(), HasSubstr(c.output));
    }
}

}  // namespace
}  // namespace soma
