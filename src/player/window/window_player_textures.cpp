/*
 * Uploads an image's RGBA pixels when they are first asked for and returns the stored texture name
 * after that. Pixels changed after the upload are not picked up, and a texture lives as long as
 * the cache.
 */
#include "player/window/window_player_textures.hpp"

#include <SDL_opengl.h>

namespace soma {

TextureCache::~TextureCache() {
    for (auto& [image, id] : textures_) {
        GLuint name = id;
        glDeleteTextures(1, &name);
    }
}

unsigned TextureCache::texture(const std::shared_ptr<ImageAsset>& image) {
    // glTexImage2D reads width * height * 4 bytes without knowing the buffer's length: a 10 x 10
    // image must hold at least 400.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        return 0;
    if (auto found = textures_.find(image); found != textures_.end()) return found->second;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter needs mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
    textures_[image] = name;
    return name;
}

}  // namespace soma
