/*
 * Collects 2D quads into one vertex list, split into runs that share a clip rect and a texture.
 * Shapes, images and glyphs each carry their mode, colour and shape in the vertices, which lets
 * different kinds share a run. A new quad joins only the last run, never an earlier one, so the
 * order of calls is kept. A clip applies to what is added after it, until it is replaced or
 * removed or the batch is cleared.
 */
#include "render/canvas_batch.hpp"

#include <algorithm>

namespace soma {
namespace {

bool same_clip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

}  // namespace

void CanvasBatch::clear() {
    vertices_.clear();
    runs_.clear();
    clip_.reset();
}

void CanvasBatch::quad(const Rect& r, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color, glm::vec4 shape, CanvasMode mode,
                       CanvasTexture texture) {
    // Also keeps `uv_at` from dividing by zero.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // A shape samples no texture, so it joins the open run whatever that run samples.
    bool same_run = !runs_.empty() && same_clip(runs_.back().clip, clip_) &&
                    (runs_.back().texture == texture || texture.kind == CanvasTexture::Kind::None);
    // A glyph, a shape and another glyph make one run of 18 vertices; a shape and then a glyph
    // make two, as the shape's run has no texture to share.
    if (!same_run) runs_.push_back({vertices_.size(), 0, texture, clip_});

    // A shape's quad is grown by its softness so a blurred edge is not cut off.
    float grow = mode == CanvasMode::Glyph ? 0.0f : shape.w;
    Rect g{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const glm::vec2 corners[4] = {{g.x, g.y}, {g.x + g.width, g.y}, {g.x + g.width, g.y + g.height}, {g.x, g.y + g.height}};
    auto uv_at = [&](glm::vec2 p) {
        // Measured against the ungrown rect, so growing the quad does not stretch the texture
        // range.
        return uv0 + (uv1 - uv0) * glm::vec2((p.x - r.x) / r.width, (p.y - r.y) / r.height);
    };
    for (int index : {0, 1, 2, 0, 2, 3}) {
        glm::vec2 p = corners[index];
        vertices_.push_back({p, uv_at(p), color, p - centre, shape, static_cast<float>(mode)});
    }
    runs_.back().count += 6;
}

void CanvasBatch::shape(const Rect& r, float radius, glm::vec4 color, float softness) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    quad(r, {0, 0}, {0, 0}, color, {r.width * 0.5f, r.height * 0.5f, radius, softness}, CanvasMode::Shape, {});
}

// Adds one part of the shape of `r`. Positions stay relative to the centre of `r`, not of `piece`,
// so the parts together form one shape.
void CanvasBatch::shape_piece(const Rect& r, const Rect& piece, glm::vec4 color, glm::vec4 shape) {
    if (piece.width <= 0.0f || piece.height <= 0.0f) return;
    bool same_run = !runs_.empty() && same_clip(runs_.back().clip, clip_);
    if (!same_run) runs_.push_back({vertices_.size(), 0, {}, clip_});
    glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const glm::vec2 corners[4] = {{piece.x, piece.y}, {piece.x + piece.width, piece.y},
                                  {piece.x + piece.width, piece.y + piece.height}, {piece.x, piece.y + piece.height}};
    for (int index : {0, 1, 2, 0, 2, 3}) {
        glm::vec2 p = corners[index];
        vertices_.push_back({p, {0, 0}, color, p - centre, shape, static_cast<float>(CanvasMode::Shape)});
    }
    runs_.back().count += 6;
}

// Draws the shape except under `hole`, as up to four strips. They do not overlap, since a
// translucent colour would show double where they did.
void CanvasBatch::shape_around(const Rect& r, float radius, glm::vec4 color, float softness, const Rect& hole) {
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    const glm::vec4 shape{r.width * 0.5f, r.height * 0.5f, radius, softness};
    // The quad the whole shape would cover, and the hole clamped into it.
    const Rect g{r.x - softness, r.y - softness, r.width + 2 * softness, r.height + 2 * softness};
    // A hole outside the quad shrinks to nothing here, and the strips then cover the whole quad.
    // With r from 0 to 100 both ways, softness 10 and a hole from 20 to 80, the strips are 120 by
    // 30 above and below and 30 by 60 at the sides.
    const float left = std::clamp(hole.x, g.x, g.x + g.width), right = std::clamp(hole.x + hole.width, left, g.x + g.width);
    const float top = std::clamp(hole.y, g.y, g.y + g.height), bottom = std::clamp(hole.y + hole.height, top, g.y + g.height);
    shape_piece(r, {g.x, g.y, g.width, top - g.y}, color, shape);                               // above the hole
    shape_piece(r, {g.x, bottom, g.width, g.y + g.height - bottom}, color, shape);              // below it
    shape_piece(r, {g.x, top, left - g.x, bottom - top}, color, shape);                         // left of it
    shape_piece(r, {right, top, g.x + g.width - right, bottom - top}, color, shape);            // right of it
}

void CanvasBatch::image(const Rect& r, const void* image, float radius, glm::vec4 tint) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    // Softness 0 leaves the quad ungrown, so its corners map exactly to the image's corners.
    quad(r, {0, 0}, {1, 1}, tint, {r.width * 0.5f, r.height * 0.5f, radius, 0.0f}, CanvasMode::Image,
         {CanvasTexture::Kind::Image, image});
}

void CanvasBatch::glyph(const Rect& r, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color) {
    quad(r, uv0, uv1, color, {r.width * 0.5f, r.height * 0.5f, 0.0f, 0.0f}, CanvasMode::Glyph,
         {CanvasTexture::Kind::Atlas, nullptr});
}

// Clips do not nest: a new one replaces the old, and runs already made keep their own copy.
void CanvasBatch::clip(const Rect& rect) { clip_ = rect; }
void CanvasBatch::unclip() { clip_.reset(); }

}  // namespace soma
