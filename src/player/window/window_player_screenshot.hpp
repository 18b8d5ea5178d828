// Screenshots of the window: the drawable's pixels written to a PNG file.
#pragma once

#include <filesystem>

namespace soma {

// Reads the current GL back buffer (`width` x `height` pixels) and writes it to `file` as a
// PNG, top row first. Returns false when the file could not be written.
bool save_screenshot(const std::filesystem::path& file, int width, int height);

}  // namespace soma
