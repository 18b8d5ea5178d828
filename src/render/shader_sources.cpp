#include "render/shader_sources.hpp"

namespace soma {

std::string_view glsl_prefix(GlslFlavour flavour) {
    switch (flavour) {
        case GlslFlavour::Es300: return "#version 300 es\nprecision highp float;\n";
        case GlslFlavour::Core330: break;
    }
    return "#version 330 core\n";
}

GlslFlavour native_glsl_flavour() {
#ifdef SOMA_GLES
    return GlslFlavour::Es300;
#else
    return GlslFlavour::Core330;
#endif
}

const std::string_view kMeshVertexShader = R"(
in vec3 a_position;
in vec3 a_normal;
uniform mat4 u_projection;
uniform mat4 u_model_view;
uniform mat3 u_normal_matrix;
out vec3 v_normal;
out vec3 v_eye;
void main() {
    vec4 eye = u_model_view * vec4(a_position, 1.0);
    v_eye = eye.xyz;
    v_normal = u_normal_matrix * a_normal;
    gl_Position = u_projection * eye;
}
)";

// In eye space: the sky above, a key light over the viewer's left shoulder, a rim that
// lifts the silhouette off the dark backdrop. Both faces are lit as if facing the viewer.
const std::string_view kMeshFragmentShader = R"(
in vec3 v_normal;
in vec3 v_eye;
uniform vec3 u_color;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    vec3 v = normalize(-v_eye);
    if (dot(n, v) < 0.0) n = -n;
    vec3 sky = vec3(0.62, 0.66, 0.74);
    vec3 ground = vec3(0.22, 0.20, 0.22);
    vec3 hemisphere = mix(ground, sky, n.y * 0.5 + 0.5);
    float key = max(dot(n, normalize(vec3(-0.4, 0.7, 0.6))), 0.0);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 lit = u_color * (hemisphere * 0.7 + key * 0.75) + rim * vec3(0.30, 0.34, 0.40);
    o_color = vec4(pow(lit, vec3(1.0 / 1.15)), 1.0);
}
)";

const std::string_view kCanvasVertexShader = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_local;
in vec4 a_shape;
in float a_mode;
uniform vec4 u_canvas_to_pixels;  // offset x, offset y, scale, unused
uniform vec2 u_drawable;          // drawable size in pixels
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
out float v_mode;
void main() {
    vec2 pixel = u_canvas_to_pixels.xy + a_position * u_canvas_to_pixels.z;
    gl_Position = vec4(pixel.x / u_drawable.x * 2.0 - 1.0, 1.0 - pixel.y / u_drawable.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_mode = a_mode;
}
)";

// Modes: 0 a shape, 1 an image, 2 a glyph. A shape's edge is its rounded box's distance
// field, softened over one pixel (or over its blur, for a shadow).
const std::string_view kCanvasFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;  // half width, half height, corner radius, edge softness (canvas units)
in float v_mode;
uniform sampler2D u_texture;
uniform float u_pixel;            // canvas units a pixel
out vec4 o_color;
float rounded_box(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - half_size + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    if (v_mode > 1.5) {
        o_color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r);
        return;
    }
    float softness = max(v_shape.w, u_pixel);
    float coverage = clamp(0.5 - rounded_box(v_local, v_shape.xy, v_shape.z) / softness, 0.0, 1.0);
    vec4 color = v_mode > 0.5 ? texture(u_texture, v_uv) * v_color : v_color;
    o_color = vec4(color.rgb, color.a * coverage);
}
)";

}  // namespace soma
