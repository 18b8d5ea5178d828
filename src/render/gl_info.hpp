// What the current GL context runs on, for choices a host makes about it.
#pragma once

#include <string>

namespace soma {

// The GL_RENDERER string of the current context ("" without one).
std::string gl_renderer_name();
// Whether the current context rasterises on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
bool gl_is_software();

}  // namespace soma
