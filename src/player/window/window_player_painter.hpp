// The window's 2D painter: filled and rounded rectangles, textured quads and clipping, all
// given in canvas units and drawn with fixed-function OpenGL through a CanvasView.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui_element.hpp"
#include "player/window/window_canvas_view.hpp"

namespace soma {

class Painter {
public:
    // Sets up 2D drawing in canvas units on a drawable of this size (pixels); call once a frame
    // before any other call, after the 3D pass.
    void begin(const CanvasView& view, int drawable_width, int drawable_height);
    const CanvasView& view() const { return view_; }

    // A plain filled rectangle.
    void fill(const Rect& rect, glm::vec4 color);
    // A filled rectangle with rounded corners of `radius` canvas units (clamped to fit).
    void fill_rounded(const Rect& rect, float radius, glm::vec4 color);
    // A rectangle's outline, `thickness` canvas units wide, drawn inside it.
    void outline(const Rect& rect, float thickness, glm::vec4 color);
    // The 2D texture `texture` stretched over `rect`, tinted by `tint`.
    void image(const Rect& rect, unsigned texture, glm::vec4 tint = glm::vec4(1.0f));

    // Clips what follows to `rect` (intersected with the canvas) until unclip().
    void clip(const Rect& rect);
    void unclip();

private:
    CanvasView view_;
    int drawable_height_ = 0;
};

}  // namespace soma
