/*
 * Draws a frame by sending meshes to GL at once and collecting 2D calls in batch_ until
 * flush_canvas() sends them. begin_frame() stores the drawable size, view and shade that later
 * calls read, so it comes first. draw_meshes() flushes the 2D queued before it, which puts that
 * behind the models, and end_frame() flushes the rest. Vertex buffers, image textures, text
 * layouts and the glyph atlas outlive the frame, so repeated content is not prepared again. The GL
 * context current in create() must also be current for the drawing calls and the destructor.
 */
#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "render/gl_api.hpp"
#include "render/gpu_program.hpp"
#include "render/shader_sources.hpp"

namespace soma {
namespace {

// The canvas area of the drawable, in GL's pixels from the bottom-left corner.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// View offsets count down from the top while GL counts up from the bottom, so y is what remains
// below the canvas: a drawable 1000 high with offset 60 and a box 800 high gives y = 140.
PixelBox canvas_box(const CanvasView& view, int drawable_height) {
    PixelBox box;
    box.x = static_cast<int>(std::lround(view.offset_x));
    box.width = static_cast<int>(std::lround(kCanvasWidth * view.scale));
    box.height = static_cast<int>(std::lround(kCanvasHeight * view.scale));
    box.y = drawable_height - static_cast<int>(std::lround(view.offset_y)) - box.height;
    return box;
}

// A canvas rectangle as a scissor box, kept within the canvas.
PixelBox scissor_box(const Rect& rect, const CanvasView& view, int drawable_height) {
    // The clip is intersected with the canvas in window pixels, so clipped content cannot spill
    // onto the bars.
    Rect w = view.to_window(rect);
    float left = std::max(w.x, view.offset_x), top = std::max(w.y, view.offset_y);
    float right = std::min(w.x + w.width, view.offset_x + kCanvasWidth * view.scale);
    float bottom = std::min(w.y + w.height, view.offset_y + kCanvasHeight * view.scale);
    PixelBox box;
    box.x = static_cast<int>(std::floor(left));
    // Flipped to GL's upward axis through the bottom edge: with a drawable 600 high and bottom at
    // 100.5, y is floor(499.5) = 499.
    box.y = static_cast<int>(std::floor(static_cast<float>(drawable_height) - bottom));
    // A clip wholly outside the canvas has right < left. Clamping to 0 makes it an empty box that
    // draws nothing; glScissor rejects negative sizes and would keep the previous box.
    box.width = std::max(0, static_cast<int>(std::ceil(right - left)));
    box.height = std::max(0, static_cast<int>(std::ceil(bottom - top)));
    return box;
}

// Cache key for a layout: the text, then the raw bytes of the numbers that shape it. The
// rectangle's position counts because the layout stores glyph positions in canvas units. Colour
// and view scale are left out, as text() applies them when drawing, so a resized window can reuse
// its layouts.
std::string layout_key(std::string_view text, const Rect& r, const TextBox& box) {
    std::string key(text);
    float numbers[] = {r.x, r.y, r.width, r.height, box.size, box.min_size, box.padding,
                       static_cast<float>(box.align), box.centre_vertically ? 1.0f : 0.0f};
    key.push_back('\0');
    // The numbers have a fixed length, so the tail of a key cannot be confused with its text. They
    // compare bit by bit; a tiny difference in a rectangle makes a separate entry.
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    return key;
}

// Bounds the memory of the layout cache, since text that changes or moves adds a new entry each
// time.
constexpr size_t kMaxCachedLayouts = 4096;

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const RendererConfig& config, std::string& error) {
    // The constructor is private, which rules out std::make_unique. Every early return destroys
    // this object, and the destructor copes with GL names that are still 0.
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->font_ = Font::load(config.font_file, error);
    if (!renderer->font_) return nullptr;
    GlslFlavour flavour = native_glsl_flavour();
    std::string shader_error;
    // The order of the attribute names sets their locations: a_position is 0 and a_normal is 1, as
    // draw_meshes() assumes.
    renderer->mesh_program_ = std::make_unique<GpuProgram>(flavour, kMeshVertexShader, kMeshFragmentShader,
                                                           std::initializer_list<const char*>{"a_position", "a_normal"}, shader_error);
    renderer->canvas_program_ = std::make_unique<GpuProgram>(
        flavour, kCanvasVertexShader, kCanvasFragmentShader,
        std::initializer_list<const char*>{"a_position", "a_uv", "a_color", "a_local", "a_shape", "a_mode"}, shader_error);
    // Checked after both programs were tried, so the message carries the logs of both.
    if (!renderer->mesh_program_->id() || !renderer->canvas_program_->id()) {
        error = "cannot build the shaders: " + shader_error;
        return nullptr;
    }

    glGenVertexArrays(1, &renderer->canvas_vao_);
    glGenBuffers(1, &renderer->canvas_vbo_);
    glBindVertexArray(renderer->canvas_vao_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so the
    // buffer is bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, renderer->canvas_vbo_);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // Entry i feeds location i, so this table must keep the order of the names given to
    // canvas_program_. A field added to CanvasVertex for the shader needs an entry in both.
    const Attribute attributes[] = {{2, offsetof(CanvasVertex, position)}, {2, offsetof(CanvasVertex, uv)},
                                    {4, offsetof(CanvasVertex, color)},    {2, offsetof(CanvasVertex, local)},
                                    {4, offsetof(CanvasVertex, shape)},    {1, offsetof(CanvasVertex, mode)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);

    glGenTextures(1, &renderer->atlas_texture_);
    glBindTexture(GL_TEXTURE_2D, renderer->atlas_texture_);
    // The atlas has no mipmaps, and GL's default minification filter needs them; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed at one byte a texel. GL's default alignment of 4 would expect padding
    // whenever a row is not a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int side = renderer->atlas_.side();
    // Allocates the texture at the atlas's full size, which lets upload_atlas() replace the
    // contents without allocating again.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, renderer->atlas_.pixels().data());
    renderer->atlas_.mark_uploaded();
    return renderer;
}

Renderer::~Renderer() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    // The entry's second member is the GL texture; the shared image reference goes when the map is
    // destroyed.
    for (auto& [key, entry] : images_) glDeleteTextures(1, &entry.second);
    if (atlas_texture_) glDeleteTextures(1, &atlas_texture_);
    if (canvas_vbo_) glDeleteBuffers(1, &canvas_vbo_);
    if (canvas_vao_) glDeleteVertexArrays(1, &canvas_vao_);
}

void Renderer::begin_frame(int drawable_width, int drawable_height, const CanvasView& view, glm::vec3 letterbox,
                           glm::vec3 backdrop) {
    drawable_width_ = drawable_width;
    drawable_height_ = drawable_height;
    view_ = view;
    shade_ = 1.0f;
    // Drops any 2D calls left over from a frame that was not ended.
    batch_.clear();
    glViewport(0, 0, drawable_width, drawable_height);
    // glClear obeys the scissor test, so a box left enabled would limit the clear.
    glDisable(GL_SCISSOR_TEST);
    // Each pixel is cleared once: the bars (if any) to the letterbox, the canvas to the
    // backdrop. The depth buffer is cleared by draw_meshes, only in frames that have models.
    PixelBox canvas = canvas_box(view, drawable_height);
    const bool bars = canvas.x > 0 || canvas.y > 0 || canvas.x + canvas.width < drawable_width ||
                      canvas.y + canvas.height < drawable_height;
    if (bars) {
        glClearColor(letterbox.r, letterbox.g, letterbox.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // glClear ignores the viewport; the scissor box is what keeps the backdrop off the bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(canvas.x, canvas.y, std::max(0, canvas.width), std::max(0, canvas.height));
    }
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::draw_meshes(const glm::mat4& projection, const glm::mat4& view, const std::vector<MeshInstance>& meshes) {
    // Done even without meshes, and before the depth and blend state changes below. Later 2D calls
    // then land on top of the models.
    flush_canvas();
    if (meshes.empty()) return;
    // Only the canvas area: the bars stay empty and the aspect matches picking.
    PixelBox canvas = canvas_box(view_, drawable_height_);
    glViewport(canvas.x, canvas.y, canvas.width, canvas.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The scissor test is off here, so this clears the whole depth buffer. A second call in the
    // same frame therefore draws its meshes over those of the first, whatever their depth.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // model windings vary; the shader lights both faces
    glUseProgram(mesh_program_->id());
    glUniformMatrix4fv(mesh_program_->uniform("u_projection"), 1, GL_FALSE, glm::value_ptr(projection));
    // Looked up once per call, since these locations are the same for every instance.
    const int model_view_at = mesh_program_->uniform("u_model_view");
    const int normal_matrix_at = mesh_program_->uniform("u_normal_matrix");
    const int color_at = mesh_program_->uniform("u_color");
    for (const auto& instance : meshes) {
        const MeshVertices& source = instance.mesh;
        // Skipped before meshes_ is touched, so an unusable mesh leaves no entry behind.
        if (!source.data || source.vertex_count == 0 || source.stride < 3) continue;
        GpuMesh& gpu = meshes_[source.key ? source.key : source.data];
        // Vertices edited in place under the same key and count are not noticed; they need a new
        // key. A changed count reuses the GL names and refills the buffer, and the layout is set
        // again because stride and offsets may differ too.
        if (!gpu.vao || gpu.vertex_count != source.vertex_count) {
            if (!gpu.vao) {
                glGenVertexArrays(1, &gpu.vao);
                glGenBuffers(1, &gpu.vbo);
            }
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            // GL wants bytes where the mesh counts floats: the default stride of 6 becomes 24
            // bytes and the normal offset of 3 becomes 12.
            GLsizei stride = static_cast<GLsizei>(source.stride * sizeof(float));
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertex_count * source.stride * sizeof(float)),
                         source.data, GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(source.position_offset * sizeof(float)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(source.normal_offset * sizeof(float)));
            gpu.vertex_count = source.vertex_count;
        }
        glm::mat4 model_view = view * instance.world;
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling:
        // stretching a model by 2 along x multiplies the normal's x by 0.5. The result is not unit
        // length in general.
        glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model_view)));
        glUniformMatrix4fv(model_view_at, 1, GL_FALSE, glm::value_ptr(model_view));
        glUniformMatrix3fv(normal_matrix_at, 1, GL_FALSE, glm::value_ptr(normal_matrix));
        glUniform3f(color_at, instance.color.r, instance.color.g, instance.color.b);
        glBindVertexArray(gpu.vao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gpu.vertex_count));
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    // Back to the full drawable, undoing the restriction to the canvas box.
    glViewport(0, 0, drawable_width_, drawable_height_);
}

// 2D calls made since the last flush exist only in batch_ until this sends them.
void Renderer::end_frame() { flush_canvas(); }

void Renderer::finish() const { glFinish(); }

void Renderer::upload_atlas() {
    if (!atlas_.dirty()) return;
    glBindTexture(GL_TEXTURE_2D, atlas_texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends the whole atlas rather than the changed part. flush_canvas() calls this once before
    // its draws, so all glyphs queued by text() share one upload.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_.side(), atlas_.side(), GL_RED, GL_UNSIGNED_BYTE, atlas_.pixels().data());
    atlas_.mark_uploaded();
}

// Returns 0, GL's "no texture", for plain shapes and for an image that has no entry in images_.
// image() adds the entry before it queues the quad.
unsigned Renderer::texture_for(const CanvasTexture& texture) {
    switch (texture.kind) {
        case CanvasTexture::Kind::Atlas: return atlas_texture_;
        case CanvasTexture::Kind::Image: {
            auto found = images_.find(texture.image);
            return found == images_.end() ? 0 : found->second.second;
        }
        case CanvasTexture::Kind::None: break;
    }
    return 0;
}

// Sends the queued quads in one buffer, draws them run by run in call order, and empties the
// batch. With nothing queued it returns at once and touches no GL state.
void Renderer::flush_canvas() {
    if (batch_.vertices().empty()) return;
    upload_atlas();
    glViewport(0, 0, drawable_width_, drawable_height_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that opaque pixels stay opaque: 0.5 over 1 gives 0.5 + 1 * 0.5
    // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(canvas_program_->id());
    glUniform4f(canvas_program_->uniform("u_canvas_to_pixels"), view_.offset_x, view_.offset_y, view_.scale, 0.0f);
    glUniform2f(canvas_program_->uniform("u_drawable"), static_cast<float>(drawable_width_), static_cast<float>(drawable_height_));
    // The size of one window pixel in canvas units: scale 2 gives 0.5. The fallback avoids
    // dividing by a zero scale.
    glUniform1f(canvas_program_->uniform("u_pixel"), view_.scale > 0.0f ? 1.0f / view_.scale : 1.0f);
    glUniform1i(canvas_program_->uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(canvas_vao_);
    // A vertex array does not remember the GL_ARRAY_BUFFER binding itself, so glBufferData needs
    // the buffer bound again.
    glBindBuffer(GL_ARRAY_BUFFER, canvas_vbo_);
    const auto& vertices = batch_.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CanvasVertex)), vertices.data(), GL_STREAM_DRAW);
    for (const auto& run : batch_.runs()) {
        if (run.clip) {
            PixelBox box = scissor_box(*run.clip, view_, drawable_height_);
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x, box.y, box.width, box.height);
        } else {
            // Needed because the run before this one may have left its scissor box enabled.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, texture_for(run.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // `auto` copies the clip out of the batch before clear(). Putting it back lets a clip set
    // before draw_meshes() still hold for the 2D calls after it.
    auto clip = batch_.current_clip();
    batch_.clear();
    if (clip) batch_.clip(*clip);
}

// The shade is applied as the colour is queued, so a later set_shade() does not alter shapes
// already in the batch.
void Renderer::fill(const Rect& rect, glm::vec4 color, float radius) { batch_.shape(rect, radius, shaded(color)); }

// Four bars inside the rectangle. The side bars stop short of the top and bottom ones so that a
// translucent colour is not blended twice in the corners: 100 by 40 with t = 2 gives two bars of
// 100 by 2 and two of 2 by 36. The height should be at least 2 * t, or the side bars get a
// negative height.
void Renderer::outline(const Rect& r, float t, glm::vec4 c) {
    fill({r.x, r.y, r.width, t}, c);
    fill({r.x, r.y + r.height - t, r.width, t}, c);
    fill({r.x, r.y + t, t, r.height - 2 * t}, c);
    fill({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

// A shadow is an ordinary rounded shape whose edge softness is the blur, so it needs no extra
// render pass.
void Renderer::shadow(const Rect& rect, float radius, float blur, glm::vec4 color, const Rect* covered) {
    if (covered)
        batch_.shape_around(rect, radius, shaded(color), blur, *covered);
    else
        batch_.shape(rect, radius, shaded(color), blur);
}

bool Renderer::image(const Rect& rect, const std::shared_ptr<ImageAsset>& image, float radius, glm::vec4 tint) {
    // GL reads width * height * 4 bytes below, so a shorter buffer is refused: a 64 by 32 image
    // needs 8192.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba().size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        return false;
    // Looked up by address and uploaded on first use; later changes to the same asset's pixels are
    // not sent. The entry keeps the asset and its texture until the renderer is destroyed.
    if (!images_.contains(image.get())) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba().data());
        // The minification filter above samples mipmaps, so the texture is incomplete until they
        // exist.
        glGenerateMipmap(GL_TEXTURE_2D);
        images_[image.get()] = {image, name};
    }
    batch_.image(rect, image.get(), radius, shaded(tint));
    return true;
}

// Finds or makes the layout, then queues one quad a glyph. The returned reference points into
// layouts_: adding other entries leaves it valid, but the clearing below does not, so callers
// should not keep it across later text() calls.
const TextLayout& Renderer::text(std::string_view text, const Rect& rect, const TextBox& box, glm::vec4 color) {
    std::string key = layout_key(text, rect, box);
    auto found = layouts_.find(key);
    if (found == layouts_.end()) {
        // Cleared before the insertion, so the new entry survives. Emptying everything costs only
        // a fresh layout for each text still in use.
        if (layouts_.size() >= kMaxCachedLayouts) layouts_.clear();
        found = layouts_.emplace(std::move(key), layout_text(text, *font_, rect, box)).first;
    }
    const TextLayout& layout = found->second;
    // Glyphs are rasterised at the size they cover on screen and set on whole pixels: crisp
    // at any window size and pixel density.
    const int pixel_size = static_cast<int>(std::lround(layout.size * view_.scale));
    // Text smaller than half a pixel rounds to size 0 and is not drawn, yet the caller still gets
    // its layout.
    if (pixel_size < 1 || layout.glyphs.empty()) return layout;
    // A copy, because the next line replaces the batch's clip; the caller's clip is restored after
    // the loop.
    auto previous_clip = batch_.current_clip();
    batch_.clip(rect);
    const float side = static_cast<float>(atlas_.side());
    for (const auto& placed : layout.glyphs) {
        AtlasGlyph g = atlas_.glyph(*font_, placed.code_point, pixel_size);
        // Nothing to draw for an empty glyph. Skipping it does not shift its neighbours, whose
        // positions come from the layout.
        if (g.width == 0) continue;
        // The pen is rounded in window pixels and the quad converted back to canvas units. With
        // offset 10 and scale 2, x = 5.3 lands at 20.6 and rounds to 21; a left bearing of 1 makes
        // 22, stored as (22 - 10) / 2 = 6.
        float pen_x = std::round(view_.offset_x + placed.x * view_.scale);
        float pen_y = std::round(view_.offset_y + placed.baseline * view_.scale);
        Rect quad{(pen_x + static_cast<float>(g.left) - view_.offset_x) / view_.scale,
                  (pen_y + static_cast<float>(g.top) - view_.offset_y) / view_.scale,
                  static_cast<float>(g.width) / view_.scale, static_cast<float>(g.height) / view_.scale};
        // Atlas texels become texture coordinates by dividing by the side: texel 256 of 1024 is
        // 0.25.
        batch_.glyph(quad, {static_cast<float>(g.x) / side, static_cast<float>(g.y) / side},
                     {static_cast<float>(g.x + g.width) / side, static_cast<float>(g.y + g.height) / side}, shaded(color));
    }
    if (previous_clip) batch_.clip(*previous_clip);
    else batch_.unclip();
    return layout;
}

// Waits for the GPU, as glReadPixels into client memory returns only once the pixels are there.
std::vector<unsigned char> Renderer::read_pixels(int width, int height) const {
    std::vector<unsigned char> pixels;
    if (width <= 0 || height <= 0) return pixels;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; callers want the top first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> swap(row);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4 and then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = &pixels[static_cast<size_t>(y) * row];
        unsigned char* b = &pixels[static_cast<size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
    return pixels;
}

}  // namespace soma
