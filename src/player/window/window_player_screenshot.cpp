/*
 * Reads the frame back, encodes it as a PNG in memory and only then opens the file, so a failed
 * read or encoding leaves an existing picture untouched.
 */
#include "player/window/window_player_screenshot.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

// A third-party header: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace soma {

bool save_screenshot(const Renderer& renderer, const std::filesystem::path& file, int width, int height) {
    auto pixels = renderer.read_pixels(width, height);
    if (pixels.empty()) return false;
    std::vector<unsigned char> png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets `png`
    // through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4)) return false;
    // A link planted where the picture goes is not followed.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < png.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // error ends it and the size check below returns false.
        ssize_t n = ::write(fd, png.data() + written, png.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && written == png.size();
}

}  // namespace soma
