// The home screen's help speaks only of what every player does.
#include <gtest/gtest.h>

#include "platform/content_table.hpp"

namespace soma {
namespace {

TEST(HelpText, PromisesOnlyWhatEveryPlayerDoes) {
    ContentTable content;
    content.load_folder(std::filesystem::path(SOMA_SOURCE_DIR) / "content" / "en");
    auto text = content.find("home.help.3.text");
    ASSERT_TRUE(text);
    // The window's detail buttons carry titles, not numbers.
    EXPECT_EQ(text->find("numbered"), std::string::npos) << *text;
    // Only home's back key opens the exit confirmation; a system scene's goes back to home.
    EXPECT_NE(text->find("On the home screen, the back key asks you to confirm"), std::string::npos) << *text;
}

}  // namespace
}  // namespace soma
