/*
 * Fits the canvas into a window and converts points and rectangles between the two with one
 * uniform scale and one offset. fit() chooses those three numbers, and the conversions apply them
 * or undo them.
 */
#include "render/canvas_view.hpp"

#include <algorithm>

namespace soma {

CanvasView CanvasView::fit(float window_width, float window_height) {
    // The default view has scale 1, so to_canvas() never divides by zero on a view made for a
    // window without area.
    if (window_width <= 0.0f || window_height <= 0.0f) return {};
    // The smaller ratio keeps the whole canvas visible; the axis with the larger ratio gets the
    // bars, split evenly by the halved remainder.
    float scale = std::min(window_width / kCanvasWidth, window_height / kCanvasHeight);
    return {.offset_x = (window_width - kCanvasWidth * scale) * 0.5f,
            .offset_y = (window_height - kCanvasHeight * scale) * 0.5f,
            .scale = scale};
}

glm::vec2 CanvasView::to_canvas(glm::vec2 window_point) const {
    // Exact inverse of to_window(): with offset_x 100 and scale 2, window x 300 gives canvas x
    // 100.
    return {(window_point.x - offset_x) / scale, (window_point.y - offset_y) / scale};
}

glm::vec2 CanvasView::to_window(glm::vec2 canvas_point) const {
    return {offset_x + canvas_point.x * scale, offset_y + canvas_point.y * scale};
}

Rect CanvasView::to_window(const Rect& canvas_rect) const {
    glm::vec2 corner = to_window(glm::vec2(canvas_rect.x, canvas_rect.y));
    // Sizes take the scale but not the offset, which only moves the corner.
    return {corner.x, corner.y, canvas_rect.width * scale, canvas_rect.height * scale};
}

bool CanvasView::shows(glm::vec2 window_point) const {
    // The test is made in canvas units, so it follows any offset and scale.
    glm::vec2 p = to_canvas(window_point);
    return Rect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight}.contains(p.x, p.y);
}

}  // namespace soma
