// The practice card as a learner sees it in the window under Xvfb: a find-it question leaves the
// model in sight with the name to find above it, and a tap on the wrong part lights the right
// one and names it on a card. Skipped where xvfb-run or the window player is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/register_all.hpp"
#include "learn/practice_card.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma::learn {
namespace {

const std::filesystem::path kRoot = SOMA_SOURCE_DIR;
constexpr int kClickFrames = 30;  // the window clicks once every this many frames
constexpr float kScale = 0.5f;    // a 540-wide window draws the canvas at half size

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(float x, float y) const {
        return &rgb[(static_cast<size_t>(y * kScale) * static_cast<size_t>(width) + static_cast<size_t>(x * kScale)) * 3];
    }
    bool ink(float x, float y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2] > 3 * 90; }
    bool button(float x, float y) const { return at(x, y)[2] > at(x, y)[0] + 60; }
    bool red(float x, float y) const { return at(x, y)[0] > 120 && at(x, y)[1] < 90 && at(x, y)[2] < 90; }
    bool lit(float x, float y) const { return at(x, y)[0] > 170 && at(x, y)[1] > 170; }
};

bool can_take_screenshots() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0 &&
           std::system((std::string(SOMA_BINARY) + " window --help > /dev/null 2>&1").c_str()) == 0;
}

std::string centre(const Engine& engine, const std::string& path) {
    const Rect& r = engine.find_object(path)->ui->rect;
    return " --click " + std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2);
}

// The window's clicks, found by playing them headless in the heart with a fresh record: open
// practice, then answer the first choice and go on until a find-it question is on show.
std::string clicks_to_a_find_it_question(std::string& part) {
    ScriptRegistry registry;
    register_all_scripts(registry);
    Engine engine(registry, EngineConfig{.scenes_dir = kRoot / "scenes", .assets_dir = kRoot / "assets", .content_dir = kRoot / "content"});
    engine.load_scene(3);
    std::string clicks;
    auto click = [&](const std::string& path) {
        for (int i = 0; i < kClickFrames; ++i) engine.step(1.0 / 60);
        clicks += centre(engine, path);
        engine.input().tap(engine.find_object(path));
    };
    click("Canvas/MainMenu_Pannel/PractiseButton");
    std::shared_ptr<PracticeCard> card;
    for (const auto& script : engine.scripts())
        if (auto found = std::dynamic_pointer_cast<PracticeCard>(script)) card = found;
    for (int q = 0; q < 30; ++q) {
        engine.step(1.0 / 60);
        if (card->round() && card->round()->question().kind == QuestionKind::FindIt) {
            part = card->round()->question().item->part;
            return clicks;
        }
        click("Canvas/Practice/Answer1");
        click("Canvas/Practice/Next");
    }
    return "";
}

Shot screenshot(const std::string& name, const std::string& clicks, int frames) {
    const std::string own = std::to_string(::getpid());
    const auto scratch = std::filesystem::temp_directory_path() / ("soma-practice-shot-" + name + "-" + own);
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    const auto file = scratch / "shot.png";
    std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + std::to_string(100 + ::getpid() % 800) +
                          " -s '-screen 0 1280x1024x24' " + std::string(SOMA_BINARY) + " --root " + kRoot.string() + " --data-dir " +
                          (scratch / "data").string() + " window --start-scene 3 --size 540 --frames " + std::to_string(frames) +
                          " --screenshot " + file.string() + clicks + " > /dev/null 2>&1";
    Shot shot;
    if (std::system(command.c_str()) == 0) {
        int channels = 0;
        if (unsigned char* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3)) {
            shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
            stbi_image_free(data);
        }
    }
    std::filesystem::remove_all(scratch);
    return shot;
}

TEST(ScreenshotPractice, AFindItQuestionShowsTheModelAndATapLightsTheRightPart) {
    if (!can_take_screenshots()) GTEST_SKIP() << "no xvfb-run or no window player";
    std::string part;
    const std::string clicks = clicks_to_a_find_it_question(part);
    ASSERT_FALSE(clicks.empty()) << "no find-it question in thirty";
    ASSERT_EQ(part, "pulmonary_trunk") << "the points below are the pulmonary trunk's and the left ventricle's";
    const int clicked = static_cast<int>(std::count(clicks.begin(), clicks.end(), 'k'));  // one "--click" each
    const int frames = (clicked + 1) * kClickFrames + 20;
    Shot asked = screenshot("asked", clicks, frames);
    Shot tapped = screenshot("tapped", clicks + " --click 900 983", frames + kClickFrames);  // on the left ventricle
    ASSERT_GT(asked.width, 0);
    ASSERT_GT(tapped.width, 0);
    // Asked: the model in its colours where the choices would be, no choice buttons, the name above.
    EXPECT_TRUE(asked.red(900, 983));
    EXPECT_FALSE(asked.button(540, 697));
    int name_ink = 0;
    for (float x = 50; x < 500; x += 2) name_ink += asked.ink(x, 262);
    EXPECT_GT(name_ink, 20);
    // Tapped: the pulmonary trunk lit, the ventricle dimmed, and the card naming the part.
    EXPECT_TRUE(tapped.lit(710, 640));
    EXPECT_FALSE(tapped.red(900, 983));
    EXPECT_TRUE(tapped.ink(540, 1400)) << "the card's title";
    EXPECT_TRUE(tapped.button(100, 1250)) << "Next is there to go on";
}

}  // namespace
}  // namespace soma::learn
