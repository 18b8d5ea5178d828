// The portrait canvas scaled into a window: letterboxing and the point mapping both ways.
#include "render/canvas_view.hpp"

#include <gtest/gtest.h>

namespace soma {
namespace {

TEST(CanvasView, FitsTheWholeCanvasCentredInAnyWindow) {
    struct Case {
        float width, height;
        float offset_x, offset_y, scale;
    };
    const Case cases[] = {
        {1080, 1920, 0, 0, 1.0f},       // the canvas's own size
        {540, 960, 0, 0, 0.5f},         // the same shape, smaller
        {1000, 960, 230, 0, 0.5f},      // too wide: bars left and right
        {540, 1500, 0, 270, 0.5f},      // too tall: bars above and below
        {1920, 1080, 656.25f, 0, 0.5625f},  // landscape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        CanvasView view = CanvasView::fit(c.width, c.height);
        EXPECT_FLOAT_EQ(view.scale, c.scale);
        EXPECT_FLOAT_EQ(view.offset_x, c.offset_x);
        EXPECT_FLOAT_EQ(view.offset_y, c.offset_y);
        // The canvas's far corner lands inside the window, on one of its edges.
        glm::vec2 corner = view.to_window(glm::vec2(kCanvasWidth, kCanvasHeight));
        EXPECT_LE(corner.x, c.width + 1e-3f);
        EXPECT_LE(corner.y, c.height + 1e-3f);
        EXPECT_TRUE(std::abs(corner.x + view.offset_x - c.width) < 1e-3f || std::abs(corner.y + view.offset_y - c.height) < 1e-3f);
    }
}

TEST(CanvasView, AWindowWithNoAreaGivesTheIdentity) {
    for (auto [w, h] : {std::pair{0.0f, 100.0f}, {100.0f, 0.0f}, {-5.0f, -5.0f}}) {
        CanvasView view = CanvasView::fit(w, h);
        EXPECT_EQ(view.to_canvas({12.0f, 34.0f}), glm::vec2(12.0f, 34.0f));
    }
}

TEST(CanvasView, MapsWindowPointsToCanvasPointsAndBack) {
    CanvasView view = CanvasView::fit(1000, 960);  // scale 0.5, 230 px bars at the sides
    struct Case {
        glm::vec2 window, canvas;
        bool on_canvas;
    };
    const Case cases[] = {
        {{230, 0}, {0, 0}, true},            // top-left corner of the canvas
        {{500, 480}, {540, 960}, true},      // the centre
        {{769, 959}, {1078, 1918}, true},    // near the bottom-right corner
        {{100, 480}, {-260, 960}, false},    // on the left bar
        {{900, 10}, {1340, 20}, false},      // on the right bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "," << c.window.y);
        EXPECT_EQ(view.to_canvas(c.window), c.canvas);
        EXPECT_EQ(view.to_window(c.canvas), c.window);
        EXPECT_EQ(view.shows(c.window), c.on_canvas);
    }
    Rect button = view.to_window(Rect{100, 200, 400, 80});
    EXPECT_EQ(glm::vec4(button.x, button.y, button.width, button.height), glm::vec4(280, 100, 200, 40));
}

}  // namespace
}  // namespace soma
