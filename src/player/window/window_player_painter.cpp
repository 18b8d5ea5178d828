/*
 * Draws 2D shapes with immediate-mode OpenGL in canvas units, which the matrices loaded by begin()
 * turn into drawable pixels. begin() also stores the view and the drawable height for clip(),
 * because a scissor box ignores matrices, so it has to run before the other calls. Depth testing
 * is off, so what is drawn later lies on top.
 */
#include "player/window/window_player_painter.hpp"

#include <algorithm>
#include <cmath>

#include <SDL_opengl.h>

namespace soma {

void Painter::begin(const CanvasView& view, int drawable_width, int drawable_height) {
    view_ = view;
    drawable_height_ = drawable_height;
    glViewport(0, 0, drawable_width, drawable_height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // The y-down projection mirrors the winding of the quads, so culling left on from a 3D pass
    // could drop them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, drawable_width, drawable_height, 0.0, -1.0, 1.0);  // y down, as the canvas
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The last transform applies first: a point is scaled, then offset. At scale 0.5 and offset_x
    // 100, canvas x 300 lands on pixel 300 * 0.5 + 100 = 250.
    glTranslatef(view.offset_x, view.offset_y, 0.0f);
    glScalef(view.scale, view.scale, 1.0f);
}

void Painter::fill(const Rect& r, glm::vec4 c) {
    glColor4f(c.r, c.g, c.b, c.a);
    glBegin(GL_QUADS);
    glVertex2f(r.x, r.y);
    glVertex2f(r.x + r.width, r.y);
    glVertex2f(r.x + r.width, r.y + r.height);
    glVertex2f(r.x, r.y + r.height);
    glEnd();
}

void Painter::fill_rounded(const Rect& r, float radius, glm::vec4 c) {
    // Two corners must fit along the shorter side: a 100 x 40 rectangle asked for radius 28 gets
    // 20, which makes its ends half circles.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius < 1.0f) return fill(r, c);
    constexpr int kSteps = 8;  // segments a quarter circle
    // The corners follow one another around the shape, so the fan joins the last point of one arc
    // to the first of the next, and that makes the straight edges.
    const float corners[4][3] = {// centre x, centre y, start angle (a quarter turn each, clockwise on screen)
                                 {r.x + r.width - radius, r.y + r.height - radius, 0.0f},
                                 {r.x + radius, r.y + r.height - radius, 0.5f * float(M_PI)},
                                 {r.x + radius, r.y + radius, float(M_PI)},
                                 {r.x + r.width - radius, r.y + radius, 1.5f * float(M_PI)}};
    glColor4f(c.r, c.g, c.b, c.a);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    for (const auto& corner : corners)
        for (int i = 0; i <= kSteps; ++i) {
            float angle = corner[2] + 0.5f * float(M_PI) * float(i) / kSteps;
            glVertex2f(corner[0] + radius * std::cos(angle), corner[1] + radius * std::sin(angle));
        }
    glVertex2f(corners[0][0] + radius, corners[0][1]);  // closes the fan
    glEnd();
}

void Painter::outline(const Rect& r, float t, glm::vec4 c) {
    fill({r.x, r.y, r.width, t}, c);
    fill({r.x, r.y + r.height - t, r.width, t}, c);
    // The side strips leave out the corners, which a translucent colour would otherwise blend
    // twice: at height 50 and t 3 they are 44 tall.
    fill({r.x, r.y + t, t, r.height - 2 * t}, c);
    fill({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Painter::image(const Rect& r, unsigned texture, glm::vec4 tint) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(tint.r, tint.g, tint.b, tint.a);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(r.x, r.y);
    glTexCoord2f(1, 0), glVertex2f(r.x + r.width, r.y);
    glTexCoord2f(1, 1), glVertex2f(r.x + r.width, r.y + r.height);
    glTexCoord2f(0, 1), glVertex2f(r.x, r.y + r.height);
    glEnd();
    // Texturing goes off again, or the next plain fill would be coloured by this texture.
    glDisable(GL_TEXTURE_2D);
}

void Painter::clip(const Rect& rect) {
    // Scissor boxes are in drawable pixels from the bottom-left corner.
    Rect w = view_.to_window(rect);
    float left = std::max(w.x, view_.offset_x), top = std::max(w.y, view_.offset_y);
    float right = std::min(w.x + w.width, view_.offset_x + kCanvasWidth * view_.scale);
    float bottom = std::min(w.y + w.height, view_.offset_y + kCanvasHeight * view_.scale);
    // GL counts y from the bottom: in a drawable 1000 high, a clip whose bottom edge is at 300
    // starts at y = 700.
    int x = static_cast<int>(std::floor(left)), y = static_cast<int>(std::floor(drawable_height_ - bottom));
    glEnable(GL_SCISSOR_TEST);
    // A rectangle wholly off the canvas gives a negative size, which glScissor refuses, keeping
    // the old box; zero clips everything away instead.
    glScissor(x, y, std::max(0, static_cast<int>(std::ceil(right - left))), std::max(0, static_cast<int>(std::ceil(bottom - top))));
}

void Painter::unclip() { glDisable(GL_SCISSOR_TEST); }

}  // namespace soma
