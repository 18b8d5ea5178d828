// Word wrapping: lines that fit, the text's own breaks, and words too long for a line.
#include "player/window/window_text_wrap.hpp"

#include <gtest/gtest.h>

namespace soma {
namespace {

// A monospaced measure: every character is one unit wide.
float characters(std::string_view text) { return static_cast<float>(text.size()); }

TEST(TextWrap, BreaksAtSpacesSoEveryLineFits) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {}},
        {"heart", 10, {"heart"}},
        {"the heart pumps blood", 10, {"the heart", "pumps", "blood"}},
        {"the heart pumps blood", 100, {"the heart pumps blood"}},
        {"exactly ten", 11, {"exactly ten"}},             // a line may be exactly as wide as the room
        {"two  spaces   here", 9, {"two", "spaces", "here"}},  // runs of spaces collapse at breaks
        {"  leading", 10, {"leading"}},
        {"first\nsecond line", 20, {"first", "second line"}},  // the text's own break stays
        {"a\n\nb", 5, {"a", "", "b"}},                          // and so does an empty line
        {"pneumonoultra is long", 5, {"pneum", "onoul", "tra", "is", "long"}},  // cut between characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto lines = wrap_text(c.text, c.width, characters);
        EXPECT_EQ(lines, c.lines);
        for (const auto& line : lines) EXPECT_LE(characters(line), c.width);
    }
}

TEST(TextWrap, ARoomNarrowerThanOneCharacterStillShowsEveryCharacter) {
    auto lines = wrap_text("ab cd", 0.5f, characters);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(TextWrap, UsesTheMeasureItIsGiven) {
    // Wide capitals: "W" counts three units.
    auto measure = [](std::string_view text) {
        float width = 0;
        for (char c : text) width += c == 'W' ? 3.0f : 1.0f;
        return width;
    };
    EXPECT_EQ(wrap_text("WW ab WWW", 9, measure), (std::vector<std::string>{"WW ab", "WWW"}));
    EXPECT_EQ(wrap_text("WW ab WWW", 8, measure), (std::vector<std::string>{"WW", "ab", "WW", "W"}));
}

}  // namespace
}  // namespace soma
