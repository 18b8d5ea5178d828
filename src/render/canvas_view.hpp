// CanvasView: where the portrait UI canvas sits in a window (scaled to fit, centred,
// letterboxed) and the mapping of points between the window and the canvas.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui_element.hpp"

namespace soma {

struct CanvasView {
    float offset_x = 0.0f;  // window pixels from the left edge to the canvas
    float offset_y = 0.0f;  // window pixels from the top edge to the canvas
    float scale = 1.0f;     // window pixels per canvas unit

    // The largest view of the whole canvas that fits a window of this size, centred.
    // A window with no area gives the identity view.
    static CanvasView fit(float window_width, float window_height);

    // The canvas point under a window point (it may lie outside the canvas).
    glm::vec2 to_canvas(glm::vec2 window_point) const;
    // The window point that shows a canvas point.
    glm::vec2 to_window(glm::vec2 canvas_point) const;
    // A canvas rectangle in window pixels (top-left origin).
    Rect to_window(const Rect& canvas_rect) const;
    // Whether a window point falls on the canvas rather than on the bars around it.
    bool shows(glm::vec2 window_point) const;
};

}  // namespace soma
