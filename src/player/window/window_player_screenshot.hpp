// Screenshots of the window: the drawn frame written as a PNG file.
#pragma once

#include <filesystem>

#include "render/renderer.hpp"

namespace soma {

// Writes the frame just drawn (before the swap), `width` x `height` pixels, to `file`.
// Returns false when it cannot be written.
bool save_screenshot(const Renderer& renderer, const std::filesystem::path& file, int width, int height);

}  // namespace soma
