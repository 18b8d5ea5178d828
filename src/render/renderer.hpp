// The renderer: draws one frame of the app with OpenGL 3.3 core (or OpenGL ES 3.0 / WebGL 2)
// from what it is given: lit meshes through a camera, then 2D shapes, images and TrueType
// text on the portrait canvas. It knows no window system; the caller owns the GL context.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets.hpp"
#include "platform/ui_element.hpp"
#include "render/canvas_batch.hpp"
#include "render/canvas_view.hpp"
#include "render/text/font.hpp"
#include "render/text/glyph_atlas.hpp"
#include "render/text/text_layout.hpp"

namespace soma {

class GpuProgram;

struct RendererConfig {
    std::filesystem::path font_file;  // the TrueType font every text is set in
};

// A CPU mesh to draw: triangles, three vertices each, `stride` floats a vertex with the
// position at `position_offset` and the normal at `normal_offset`. `key` identifies the
// vertices across frames (they are uploaded once per key and vertex count).
struct MeshVertices {
    const void* key = nullptr;
    const float* data = nullptr;
    size_t vertex_count = 0;
    size_t stride = 6;
    size_t position_offset = 0, normal_offset = 3;
};

struct MeshInstance {
    MeshVertices mesh;
    glm::mat4 world{1.0f};
    glm::vec3 color{0.8f};
};

class Renderer {
public:
    // Makes the renderer in the current GL context; nullptr with `error` set when the font
    // cannot be read or the shaders do not build.
    static std::unique_ptr<Renderer> create(const RendererConfig& config, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame on a drawable of this size with the canvas placed by `view`: clears the
    // bars to `letterbox` and the canvas to `backdrop`. Call before anything else each frame.
    void begin_frame(int drawable_width, int drawable_height, const CanvasView& view, glm::vec3 letterbox,
                     glm::vec3 backdrop);
    // Draws `meshes` depth-tested into the canvas area, seen through `projection` * `view`
    // (GL clip and eye space). What was drawn in 2D before it stays behind the meshes.
    void draw_meshes(const glm::mat4& projection, const glm::mat4& view, const std::vector<MeshInstance>& meshes);
    // Sends the frame's 2D list to GL; call once after the last 2D call.
    void end_frame();
    // Waits until GL has drawn everything sent (for measuring frames).
    void finish() const;

    // 2D, in canvas units, drawn in call order over the meshes.
    void fill(const Rect& rect, glm::vec4 color, float radius = 0.0f);
    void outline(const Rect& rect, float thickness, glm::vec4 color);
    // A soft shadow of a rounded rectangle, blurred over `blur` canvas units. `covered`, when
    // given, is a part that something opaque drawn later hides: it is left out, to save fill.
    void shadow(const Rect& rect, float radius, float blur, glm::vec4 color, const Rect* covered = nullptr);
    // `rect` filled with `color` except `covered`, which something opaque drawn later hides.
    void fill_around(const Rect& rect, glm::vec4 color, const Rect& covered) {
        batch_.shape_around(rect, 0.0f, shaded(color), 0.0f, covered);
    }
    // `image` stretched over `rect`; false (nothing drawn) when the image holds no pixels.
    bool image(const Rect& rect, const std::shared_ptr<ImageAsset>& image, float radius = 0.0f,
               glm::vec4 tint = glm::vec4(1.0f));
    // `text` laid out in `rect` by layout_text and drawn in `color`, clipped to `rect`.
    // Returns the layout it drew.
    const TextLayout& text(std::string_view text, const Rect& rect, const TextBox& box, glm::vec4 color);
    // Multiplies the colours of the 2D calls that follow by `factor` (1: as given), as a dark
    // layer drawn over them later would, without the fill that layer costs. begin_frame sets 1.
    void set_shade(float factor) { shade_ = factor; }
    void clip(const Rect& rect) { batch_.clip(rect); }
    void unclip() { batch_.unclip(); }

    const Font& font() const { return *font_; }
    // The drawable's pixels as RGBA rows from the top, read after the frame was drawn (before
    // the swap); empty when the size is not positive.
    std::vector<unsigned char> read_pixels(int width, int height) const;

private:
    Renderer() = default;
    void flush_canvas();
    unsigned texture_for(const CanvasTexture& texture);
    void upload_atlas();

    std::unique_ptr<Font> font_;
    GlyphAtlas atlas_;
    CanvasBatch batch_;
    std::unique_ptr<GpuProgram> mesh_program_, canvas_program_;
    unsigned canvas_vao_ = 0, canvas_vbo_ = 0, atlas_texture_ = 0;
    struct GpuMesh {
        unsigned vao = 0, vbo = 0;
        size_t vertex_count = 0;
    };
    std::map<const void*, GpuMesh> meshes_;
    std::map<const void*, std::pair<std::shared_ptr<ImageAsset>, unsigned>> images_;  // holding it keeps the key unique
    std::unordered_map<std::string, TextLayout> layouts_;
    glm::vec4 shaded(glm::vec4 color) const { return {glm::vec3(color) * shade_, color.a}; }

    float shade_ = 1.0f;
    int drawable_width_ = 0, drawable_height_ = 0;
    CanvasView view_;
};

}  // namespace soma
