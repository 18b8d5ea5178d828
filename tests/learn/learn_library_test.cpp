// The library of items and search index: built when a learner first opens search or practice,
// never at scene load, and a bad routes file is reported once, as it is read.
#include "learn/learn_library.hpp"

#include <gtest/gtest.h>

#include "helpers/test_engine.hpp"
#include "learn/practice_card.hpp"
#include "learn/search_field.hpp"

namespace soma::learn {
namespace {

using soma::testing::TestEngine;

// The shipped home scene (a search field and a practice card) over a routes file `routes`.
void home_over_routes(TestEngine& app, const std::string& routes) {
    std::filesystem::copy_file(std::filesystem::path(SOMA_SOURCE_DIR) / "scenes" / "00-home.json", app.folder() / "scenes" / "00-home.json");
    std::ofstream(app.folder() / "scenes" / kRoutesFileName) << routes;
    app.engine().load_scene(0);
    app.frames(2);
}

int search_errors(TestEngine& app) {
    int count = 0;
    for (const auto& line : app.log().lines())
        if (line.level == LogLevel::Error && line.text.rfind("search: ", 0) == 0) ++count;
    return count;
}

TEST(LearnLibraryTest, ABadRoutesFileIsReportedOnceWhenSearchOrPracticeFirstOpens) {
    struct Case {
        const char* opens_first;
        const char* routes;
        const char* reported;
    };
    const Case cases[] = {
        {"SearchField", "not json", "content-routes.json"},
        {"PracticeCard", "{\"soma-routes\": 99, \"items\": []}", "not a routes file of this version"},
        {"SearchField", "{\"soma-routes\": [1], \"items\": []}", "not a routes file of this version"},
    };
    for (const auto& c : cases) {
        TestEngine app;
        home_over_routes(app, c.routes);
        EXPECT_EQ(search_errors(app), 0) << "a scene that is only loaded reads no routes";
        app.call("Learn", c.opens_first, "Open");
        ASSERT_EQ(search_errors(app), 1) << c.opens_first;
        EXPECT_NE(app.log().lines().back().text.find(c.reported), std::string::npos) << app.log().lines().back().text;
        // The other overlay, and the same scene loaded again, share the library: no repeat.
        app.call("Learn", std::string(c.opens_first) == "SearchField" ? "PracticeCard" : "SearchField", "Open");
        app.engine().load_scene(0);
        app.frames(2);
        app.call("Learn", c.opens_first, "Open");
        EXPECT_EQ(search_errors(app), 1) << c.opens_first;
    }
}

}  // namespace
}  // namespace soma::learn
