// What a learner sees, checked on screenshots of the real window under Xvfb (Mesa's software
// GL): properties, not pixels. Skipped where xvfb-run or the window player is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>
#include <string>
#include <vector>

#include <stb_image.h>

namespace soma {
namespace {

const std::filesystem::path kRoot = SOMA_SOURCE_DIR;
const std::filesystem::path kFixture = std::filesystem::path(SOMA_TEST_FIXTURES) / "render";
constexpr int kWidth = 540;    // the window; the canvas (1080 x 1920) is drawn at half size
constexpr float kScale = 0.5f;

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // The pixel that shows canvas point (x, y).
    const unsigned char* at(float x, float y) const {
        int px = static_cast<int>(x * kScale), py = static_cast<int>(y * kScale);
        return &rgb[(static_cast<size_t>(py) * width + px) * 3];
    }
    // Text ink: a pixel much brighter than the dark backdrop.
    bool ink(float x, float y) const {
        const unsigned char* p = at(x, y);
        return p[0] + p[1] + p[2] > 3 * 90;
    }
    bool button(float x, float y) const {  // a button's blue fill
        const unsigned char* p = at(x, y);
        return p[2] > p[0] + 60;
    }
    bool model(float x, float y) const {  // the red box
        const unsigned char* p = at(x, y);
        return p[0] > 120 && p[1] < 90 && p[2] < 90;
    }
};

bool can_take_screenshots() {
    static const bool can = std::system("command -v xvfb-run > /dev/null 2>&1") == 0 &&
                            std::system((std::string(SOMA_BINARY) + " window --help > /dev/null 2>&1").c_str()) == 0;
    return can;
}

// Runs the fixture scenes (or `scenes`) in the window for `frames` frames with `args` and reads
// the screenshot.
Shot screenshot(const std::string& name, const std::string& args, const std::filesystem::path& scenes = kFixture, int frames = 45) {
    // Tests run in parallel (and other checkouts run them too): a file and a display search
    // of this process's own, so that no two windows race for either.
    const std::string own = std::to_string(::getpid());
    auto file = std::filesystem::temp_directory_path() / ("soma-render-" + name + "-" + own + ".png");
    std::filesystem::remove(file);
    // In the sanitizer build the leak check is off for the window: the system's GL drivers and
    // D-Bus leak at exit in libraries that are unloaded by then, so they cannot be suppressed
    // by name, and the exit status would hide the screenshot.
    std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
                          std::to_string(100 + ::getpid() % 800) + " -s '-screen 0 1280x1024x24' " +
                          std::string(SOMA_BINARY) +
                          " --root " + kRoot.string() + " --scenes " + scenes.string() + " window --size " +
                          std::to_string(kWidth) + " --frames " + std::to_string(frames) + " --screenshot " + file.string() + " " + args + " > /dev/null 2>&1";
    Shot shot;
    if (std::system(command.c_str()) != 0) return shot;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
    if (data) {
        shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove(file);
    return shot;
}

// The canvas points of a rectangle's border band `margin` outside it, every `step` units.
template <typename F>
void around(float x, float y, float w, float h, float margin, F visit) {
    for (float t = -margin; t <= w + margin; t += 4) {
        visit(x + t, y - margin);
        visit(x + t, y + h + margin);
    }
    for (float t = -margin; t <= h + margin; t += 4) {
        visit(x - margin, y + t);
        visit(x + w + margin, y + t);
    }
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!can_take_screenshots()) GTEST_SKIP() << "no xvfb-run or no window player";
    }
};

TEST_F(Screenshot, TextInkStaysInsideItsRectAndTheModelCoversItsProjectedBounds) {
    Shot shot = screenshot("plain", "");
    ASSERT_EQ(shot.width, kWidth);
    // The note's rect is (100, 200, 500, 160); its long text shrinks to fit inside.
    int inside = 0;
    for (float y = 200; y < 360; y += 2)
        for (float x = 100; x < 600; x += 2) inside += shot.ink(x, y);
    EXPECT_GT(inside, 200);
    for (float margin : {4.0f, 20.0f, 60.0f})
        around(100, 200, 500, 160, margin, [&](float x, float y) { EXPECT_FALSE(shot.ink(x, y)) << x << "," << y; });

    // The 2-unit box at the origin, seen from 10 units with a 60 degree field of view: its near
    // face, 9 units away, spans 960 / (9 tan 30) = 184.8 canvas units either side of the centre.
    const float half = 960.0f / (9.0f * std::tan(3.14159265f / 6.0f));
    for (float y = 960 - half * 0.95f; y <= 960 + half * 0.95f; y += 8)
        for (float x = 540 - half * 0.95f; x <= 540 + half * 0.95f; x += 8) EXPECT_TRUE(shot.model(x, y)) << x << "," << y;
    around(540 - half, 960 - half, 2 * half, 2 * half, 12, [&](float x, float y) { EXPECT_FALSE(shot.model(x, y)) << x << "," << y; });
}

TEST_F(Screenshot, APressedButtonChangesColour) {
    Shot idle = screenshot("idle", "");
    Shot pressed = screenshot("pressed", "--click 800 1560 --hold");
    ASSERT_EQ(idle.width, kWidth);
    ASSERT_EQ(pressed.width, kWidth);
    // A point of the button (600, 1500, 400, 120) away from its caption.
    const unsigned char* a = idle.at(630, 1560);
    const unsigned char* b = pressed.at(630, 1560);
    int difference = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    EXPECT_GT(difference, 60);
}

TEST_F(Screenshot, TheButtonOnTopOfAnOverlapTakesTheClick) {
    // The model's script draws a forward button (0, 0, 100, 100) and then a backward one
    // (0, 0, 100, 20) over the same corner; the GUI gives a press to the first drawn.
    Shot before = screenshot("before", "");
    Shot after = screenshot("after", "--click 50 10");
    ASSERT_EQ(before.width, kWidth);
    ASSERT_EQ(after.width, kWidth);
    // The forward button is what the learner sees there: the same picture as below the overlap.
    const unsigned char* top = after.at(50, 10);
    const unsigned char* below = after.at(90, 60);
    EXPECT_LT(std::abs(top[1] - below[1]), 40) << "the forward button's colour shows at the click";
    // And the click moved the model forward, away from the camera: it looks smaller.
    auto width_of_model = [](const Shot& shot) {
        int count = 0;
        for (float x = 0; x < 1080; x += 2) count += shot.model(x, 960);
        return count;
    };
    EXPECT_LT(width_of_model(after), width_of_model(before) * 0.8);
}

TEST_F(Screenshot, NextIsShownOnADetailScreenAndTakesTheClick) {
    // The heart's detail screen from its menu (its button at 140, 620, 800, 110), then Next
    // (780, 1600, 260, 110) twice. Previous (40, 1600, 260, 110) appears once there is a
    // description before the one shown.
    const std::string open = "--start-scene 3 --click 540 675";
    const std::string next = " --click 910 1655";
    Shot opened = screenshot("detail", open, kRoot / "scenes", 60);
    Shot stepped = screenshot("stepped", open + next + next, kRoot / "scenes", 120);
    ASSERT_EQ(opened.width, kWidth);
    ASSERT_EQ(stepped.width, kWidth);
    EXPECT_TRUE(opened.button(820, 1630));
    EXPECT_FALSE(opened.button(80, 1630));
    EXPECT_TRUE(stepped.button(80, 1630));
    // The description's title line (the card's first 80 units) shows another text.
    int changed = 0;
    for (float y = 180; y < 260; y += 2)
        for (float x = 60; x < 1020; x += 2) changed += opened.ink(x, y) != stepped.ink(x, y);
    EXPECT_GT(changed, 100);
}

TEST_F(Screenshot, TheSearchSheetOnHomeCoversTheLauncherGridAndTakesItsClicks) {
    // Skip the walkthrough (its Skip at 550, 1040, 470, 100), open Search (40, 1560, 490, 110),
    // then click the grid's heart cell (50, 180, 120, 120), which lies under the sheet.
    const std::string open = "--click 785 1090 --click 285 1615";
    Shot before = screenshot("grid", "--click 785 1090", kRoot / "scenes", 60);
    Shot sheet = screenshot("sheet", open + " --click 110 240", kRoot / "scenes", 120);
    ASSERT_EQ(before.width, kWidth);
    ASSERT_EQ(sheet.width, kWidth);
    auto red = [](const Shot& shot, float x, float y) {
        const unsigned char* p = shot.at(x, y);
        return p[0] > p[1] + 60 && p[0] > p[2] + 60;
    };
    EXPECT_TRUE(red(before, 70, 280));  // the heart cell, near its corner (no picture there)
    EXPECT_FALSE(red(sheet, 70, 280));  // covered by the sheet
    // Still home's search: its Close button (140, 1200, 800, 110) shows; the heart scene has none there.
    EXPECT_TRUE(sheet.button(200, 1230));
}

}  // namespace
}  // namespace soma
