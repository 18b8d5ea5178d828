/*
 * Asks GL for its renderer name and looks for known CPU rasterisers in it. Both functions need the
 * context in question to be current on the calling thread.
 */
#include "render/gl_info.hpp"

#include "render/gl_api.hpp"

namespace soma {

std::string gl_renderer_name() {
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString returns null on failure, and a std::string must not be built from null.
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool gl_is_software() {
    std::string name = gl_renderer_name();
    // A substring match, because drivers put versions and other details around these names; an
    // empty name matches none and counts as hardware.
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace soma
