// The renderer's shaders, one source each for every GL it runs on: a prefix line picks
// GLSL 330 core or GLSL 300 es.
#pragma once

#include <string>
#include <string_view>

namespace soma {

enum class GlslFlavour { Core330, Es300 };

// The lines that start every shader for `flavour`: the #version line, and precision for ES.
std::string_view glsl_prefix(GlslFlavour flavour);
// The flavour this build's GL wants.
GlslFlavour native_glsl_flavour();

// Lit meshes: smooth normals, a hemisphere light, a key light and a soft rim.
extern const std::string_view kMeshVertexShader;
extern const std::string_view kMeshFragmentShader;
// The 2D canvas: rounded shapes with antialiased edges, images, glyphs, soft shadows.
extern const std::string_view kCanvasVertexShader;
extern const std::string_view kCanvasFragmentShader;

}  // namespace soma
