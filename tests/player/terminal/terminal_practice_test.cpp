// Practice in the terminal: a find-it question answered by tapping a part by name, and the
// progress view's lines, over the shipped scenes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/register_all.hpp"
#include "learn/practice_card.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"
#include "player/terminal/terminal_player.hpp"

namespace soma {
namespace {

// Plays the terminal as a typist would, with real time off: a step looks a button up by its
// caption, sends its number as a command and reads the text of the screen back. The practice test
// also reaches into the live card for the question and its right answer, which the screen does not
// give away. Each test builds its own player over the shipped scenes.
const std::filesystem::path kRoot = SOMA_SOURCE_DIR;

struct ShippedTerminal {
    ShippedTerminal() {
        register_all_scripts(registry);
        TerminalOptions options{.engine = {.scenes_dir = kRoot / "scenes", .assets_dir = kRoot / "assets", .content_dir = kRoot / "content"},
                                .real_time = false,
                                .width = 78};
        lines = stream_lines(in);
        player = std::make_unique<TerminalPlayer>(registry, options, *lines, out);
        player->start();
    }
    int number_of(const std::string& caption) {
        // The text is thrown away: the call comes first so that the numbers read below belong to
        // the screen as it now stands.
        player->screen();
        for (const auto& button : player->buttons())
            if (button.caption == caption) return button.number;
        return 0;
    }
    // A failed ASSERT returns from this helper only, so the calling test runs on after a missing
    // button.
    void tap(const std::string& caption) {
        int number = number_of(caption);
        ASSERT_GT(number, 0) << "no button '" << caption << "' on\n" << player->screen();
        player->command(std::to_string(number));
    }
    // Null while the engine runs no practice card, so open practice before calling this.
    std::shared_ptr<learn::PracticeCard> card() {
        for (const auto& script : player->engine().scripts())
            if (auto card = std::dynamic_pointer_cast<learn::PracticeCard>(script)) return card;
        return nullptr;
    }
    // The player is built from the registry, the line source and the output stream. Members are
    // destroyed in reverse order, so keep the player last.
    ScriptRegistry registry;
    std::istringstream in;
    std::ostringstream out;
    std::unique_ptr<LineSource> lines;
    std::unique_ptr<TerminalPlayer> player;
};

TEST(TerminalPractice, AFindItQuestionIsAnsweredByTappingAPartByName) {
    ShippedTerminal t;
    t.tap("Skip");  // the first-run walkthrough card covers the system buttons
    t.tap("Heart");
    t.tap("Practise");
    // Four-way questions answered by number until a find-it question comes.
    for (int q = 0; q < 40 && t.card()->round()->question().kind != learn::QuestionKind::FindIt; ++q) {
        const auto& question = t.card()->round()->question();
        // The answer is an index into the choices, and a choice's text is also its button's
        // caption.
        t.tap(question.choices[static_cast<size_t>(question.answer)]);
        t.tap("Next");
    }
    const auto& question = t.card()->round()->question();
    // The loop also stops after 40 questions, so the kind is checked again before a part name is
    // relied on.
    ASSERT_EQ(question.kind, learn::QuestionKind::FindIt);
    std::string screen = t.player->screen();
    EXPECT_NE(screen.find("# Find it: tap this part on the model"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Find: " + question.item->title + "."), std::string::npos) << screen;

    t.player->command("tap no_such_part");
    EXPECT_FALSE(t.card()->round()->answered());
    // The wrong part is the aorta, unless that is the one asked for; then it is the left
    // ventricle.
    const std::string wrong = question.item->part == "aorta" ? "left_ventricle" : "aorta";
    t.player->command("tap " + wrong);
    ASSERT_TRUE(t.card()->round()->answered());
    EXPECT_FALSE(t.card()->round()->answered_right());
    screen = t.player->screen();
    EXPECT_NE(screen.find("you tapped " + std::string(wrong == "aorta" ? "Aorta" : "Left ventricle")), std::string::npos) << screen;
    EXPECT_NE(screen.find("# " + question.item->title + "\n"), std::string::npos) << "the right part is named on its card\n" << screen;
    EXPECT_NE(t.out.str().find("The model has no part called 'no_such_part'"), std::string::npos);
}

TEST(TerminalPractice, TheProgressViewListsEverySystemALine) {
    ShippedTerminal t;
    t.tap("Practise");
    t.tap("Progress");
    std::string screen = t.player->screen();
    // The leading newline ties each match to the start of a line. Only the heart's total is spelt
    // out; the other two leave theirs open.
    for (const char* line : {"\nWhole body: 0 of ", "\nHeart: 0 of 30\n", "\nFemale reproductive system: 0 of "})
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    t.tap("Back");
    EXPECT_GT(t.number_of("Progress"), 0);
    EXPECT_EQ(t.player->screen().find("Heart: 0 of 30"), std::string::npos);
}

}  // namespace
}  // namespace soma
