/*
 * Checks how text is broken, shrunk and centred inside a rectangle, using the real metrics of the
 * font kept in the source tree. Expected positions are computed from that font's own advances,
 * kerning and line height, so the layout is held to the font and not to fixed coordinates. Other
 * cases query the font directly, hand its loader input that is no font, and compare the sizes of
 * the text styles.
 */
#include "render/text/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "render/text/text_style.hpp"

namespace soma {
namespace {

// The local static loads the file on the first call and hands the same object to later callers, so
// they may hold the reference for a whole test.
const Font& shipped_font() {
    static std::unique_ptr<Font> font = [] {
        std::string error;
        auto loaded = Font::load(std::string(SOMA_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf", error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }();
    return *font;
}

// The words of a layout, read back from where its glyphs were placed: a new word starts
// where the pen jumps by more than a glyph's advance or a line starts.
std::vector<std::u32string> placed_words(const TextLayout& layout, const Font& font) {
    std::vector<std::u32string> words;
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const auto& g = layout.glyphs[i];
        // A space is expected to leave no glyph, only a gap wider than the previous advance.
        // Kerning that pulls letters together keeps them joined, and the 0.5 absorbs rounding. A
        // word split over two lines changes baseline and comes back as two entries, which is the
        // failure to catch.
        bool joined = i > 0 && layout.glyphs[i - 1].baseline == g.baseline &&
                      g.x - layout.glyphs[i - 1].x < font.advance(layout.glyphs[i - 1].code_point, layout.size) + 0.5f;
        if (!joined) words.emplace_back();
        words.back().push_back(g.code_point);
    }
    return words;
}

TEST(TextLayout, BreaksLinesOnlyBetweenWords) {
    const Font& font = shipped_font();
    std::string text = "Pericardium Cerebrum myocardium endocardium epicardium";
    // Equal size and min_size rule out shrinking, so only line breaks can fit the text into 330 -
    // 2 * 10 = 310 units.
    TextBox box{.size = 40.0f, .min_size = 40.0f, .padding = 10.0f};
    TextLayout layout = layout_text(text, font, {0, 0, 330, 400}, box);
    ASSERT_GT(layout.lines, 1);
    auto words = placed_words(layout, font);
    std::vector<std::u32string> expected = {U"Pericardium", U"Cerebrum", U"myocardium", U"endocardium", U"epicardium"};
    EXPECT_EQ(words, expected);
    EXPECT_TRUE(layout.fits);
}

TEST(TextLayout, ShrinksToFitAndReportsWhatStillDoesNot) {
    const Font& font = shipped_font();
    struct Case {
        const char* name;
        const char* text;
        Rect rect;
        bool fits;
        bool word_too_wide;
        bool shrunk;
    };
    // Padding takes 20 from each dimension, so the third rect leaves 280 x 60 and runs out of
    // height, while the last leaves 180 x 180 and fails on width alone.
    const Case cases[] = {
        {"fits as it is", "The heart", {0, 0, 600, 120}, true, false, false},
        {"fits smaller", "The heart is a muscular pump in the chest", {0, 0, 600, 100}, true, false, true},
        {"too long even at the smallest", "one two three four five six seven eight nine ten eleven twelve", {0, 0, 300, 80}, false, false, true},
        {"a word wider than its rect", "Sternocleidomastoid", {0, 0, 200, 200}, false, true, true},
    };
    TextBox box{.size = 40.0f, .min_size = 26.0f, .padding = 10.0f};
    for (const auto& c : cases) {
        TextLayout layout = layout_text(c.text, font, c.rect, box);
        EXPECT_EQ(layout.fits, c.fits) << c.name;
        EXPECT_EQ(layout.word_too_wide, c.word_too_wide) << c.name;
        EXPECT_EQ(layout.size < box.size, c.shrunk) << c.name;
        EXPECT_GE(layout.size, box.min_size) << c.name;
        if (c.fits) {
            EXPECT_LE(layout.height, c.rect.height - 2 * box.padding) << c.name;
            EXPECT_LE(layout.widest_line, c.rect.width - 2 * box.padding) << c.name;
        }
    }
}

TEST(TextLayout, KeepsLineBreaksAndCentres) {
    const Font& font = shipped_font();
    TextBox box{.size = 30.0f, .min_size = 30.0f, .padding = 0.0f, .align = TextAlign::Centre};
    TextLayout layout = layout_text("ab\n\ncd", font, {0, 0, 400, 400}, box);
    EXPECT_EQ(layout.lines, 3);
    // The line breaks place no glyphs, so index 2 is the 'c', two lines below the 'a' because the
    // empty line counts.
    ASSERT_EQ(layout.glyphs.size(), 4u);
    float line = font.line_height(30.0f);
    EXPECT_NEAR(layout.glyphs[2].baseline - layout.glyphs[0].baseline, 2 * line, 0.01f);
    float width = font.advance(U'a', 30.0f) + font.kerning(U'a', U'b', 30.0f) + font.advance(U'b', 30.0f);
    EXPECT_NEAR(layout.glyphs[0].x, (400.0f - width) / 2, 0.01f);
}

TEST(Font, HasTheLettersOfAnatomyTextsAndKernsPairs) {
    const Font& font = shipped_font();
    for (char32_t cp : {U'é', U'ü', U'ñ', U'α', U'β', U'Ω', U'±', U'µ', U'°', U'×', U'–', U'’'})
        EXPECT_TRUE(font.has_glyph(cp)) << static_cast<unsigned>(cp);
    EXPECT_LT(font.kerning(U'A', U'V', 40.0f), 0.0f);
    EXPECT_GT(font.rasterise(U'µ', 32.0f).coverage.size(), 0u);
}

TEST(Font, RefusesWhatIsNotAFont) {
    std::string error;
    // A readable file with the wrong content and a path that cannot be read as a file must give
    // different messages.
    EXPECT_FALSE(Font::load(std::string(SOMA_SOURCE_DIR) + "/README.md", error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    EXPECT_FALSE(Font::load(std::string(SOMA_SOURCE_DIR) + "/assets", error));
    EXPECT_NE(error.find("not a readable font file"), std::string::npos) << error;
    EXPECT_FALSE(Font::from_bytes({1, 2, 3}));
}

TEST(TextStyle, TitlesAreLargerThanBodyAndCaptionsSmaller) {
    for (TextPlace place : {TextPlace::Text, TextPlace::Button, TextPlace::GuiButton}) {
        EXPECT_GT(text_box_for(place, TextStyle::Title).size, text_box_for(place, TextStyle::Body).size);
        EXPECT_GT(text_box_for(place, TextStyle::Body).size, text_box_for(place, TextStyle::Caption).size);
    }
}

}  // namespace
}  // namespace soma
