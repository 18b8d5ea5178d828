// The 2D draw list of one frame on the CPU: quads in canvas units with what the canvas
// shader needs to shade them, grouped into runs that share a texture and a clip.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui_element.hpp"

namespace soma {

enum class CanvasMode { Shape = 0, Image = 1, Glyph = 2 };

struct CanvasVertex {
    glm::vec2 position;  // canvas units
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;     // from the shape's centre
    glm::vec4 shape;     // half width, half height, corner radius, edge softness
    float mode;
};

// The texture a run samples: none, an image's, or the glyph atlas.
struct CanvasTexture {
    enum class Kind { None, Image, Atlas } kind = Kind::None;
    const void* image = nullptr;  // the ImageAsset, for Kind::Image
    bool operator==(const CanvasTexture&) const = default;
};

struct CanvasRun {
    size_t first = 0, count = 0;  // vertices, six a quad
    CanvasTexture texture;
    std::optional<Rect> clip;     // canvas units
};

class CanvasBatch {
public:
    // Empties the list for a new frame.
    void clear();
    // A rectangle with rounded corners; `softness` widens the antialiased edge (a shadow's blur).
    void shape(const Rect& rect, float radius, glm::vec4 color, float softness = 0.0f);
    // The same shape without the part inside `hole` (canvas units), which the caller knows is
    // covered by something opaque drawn later: only the band around it costs fill.
    void shape_around(const Rect& rect, float radius, glm::vec4 color, float softness, const Rect& hole);
    // An image's texture over `rect`, tinted, its corners rounded by `radius`.
    void image(const Rect& rect, const void* image, float radius, glm::vec4 tint);
    // One glyph's quad, with its place in the atlas as uv corners.
    void glyph(const Rect& rect, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color);
    // Clips what follows to `rect` until unclip().
    void clip(const Rect& rect);
    void unclip();
    // The clip in force, if any.
    const std::optional<Rect>& current_clip() const { return clip_; }

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<CanvasRun>& runs() const { return runs_; }

private:
    void quad(const Rect& rect, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color, glm::vec4 shape, CanvasMode mode,
              CanvasTexture texture);
    // The part `piece` (canvas units) of a shape's quad over `rect`, shaded as the whole shape.
    void shape_piece(const Rect& rect, const Rect& piece, glm::vec4 color, glm::vec4 shape);

    std::vector<CanvasVertex> vertices_;
    std::vector<CanvasRun> runs_;
    std::optional<Rect> clip_;
};

}  // namespace soma
