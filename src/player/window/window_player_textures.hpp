// GL textures for the images that UI elements and GUI buttons show, uploaded once each.
#pragma once

#include <map>
#include <memory>

#include "platform/assets.hpp"

namespace soma {

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    // Deletes every texture; the GL context must still be current.
    ~TextureCache();

    // The texture for `image`, uploaded on first use; 0 for a null or empty image.
    unsigned texture(const std::shared_ptr<ImageAsset>& image);

private:
    std::map<std::shared_ptr<ImageAsset>, unsigned> textures_;  // holding the image keeps its address unique
};

}  // namespace soma
