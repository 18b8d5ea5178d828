/*
 * Turns asset paths into shared objects, keeping one cache per kind. A sound, image or model is
 * looked up in its cache first, and only a miss goes through resolve, which checks the path before
 * the file is used. Images read their header at once and their pixels on the first rgba() call,
 * unless the store decodes when loading. Cache keys are the paths as spelled, so two spellings of
 * one file give two objects.
 */
#include "platform/assets.hpp"

#include <stb_image.h>

#include "platform/model_loader.hpp"

namespace soma {

std::filesystem::path AssetStore::resolve(const std::string& path) const {
    std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name())
        throw AssetError("asset path '" + path + "' must be relative to assets/");
    // Whole components are compared: "a..b.png" passes, while "a/../b.png" is refused even though
    // it would stay inside.
    for (const auto& part : relative)
        if (part == "..") throw AssetError("asset path '" + path + "' leaves assets/");
    std::filesystem::path file = root_ / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw AssetError("asset '" + path + "' not found");
    // A symbolic link inside assets/ could still point outside it.
    auto real_root = std::filesystem::weakly_canonical(root_, ec);
    auto real_file = std::filesystem::weakly_canonical(file, ec);
    // The root must be a full prefix of the real file, component by component. With root
    // /r/assets, a link to /r/assets2/x.png stops at "assets" against "assets2", before the root's
    // end, and is refused.
    auto [root_end, unused] = std::mismatch(real_root.begin(), real_root.end(), real_file.begin(), real_file.end());
    if (root_end != real_root.end()) throw AssetError("asset path '" + path + "' leaves assets/");
    return file;
}

std::shared_ptr<SoundClip> AssetStore::sound(const std::string& path) {
    if (auto found = sounds_.find(path); found != sounds_.end()) return found->second;
    // Called only for its checks; the clip keeps the relative path.
    resolve(path);
    auto clip = std::make_shared<SoundClip>(SoundClip{path});
    sounds_[path] = clip;
    return clip;
}

const std::vector<std::uint8_t>& ImageAsset::rgba() const {
    if (decoded_ || file_.empty()) return rgba_;
    // Set before decoding, so a failed decode is not tried again and later calls return the same
    // empty pixels.
    decoded_ = true;
    int width_read = 0, height_read = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file_.c_str(), &width_read, &height_read, &channels, 4);
    if (!pixels) {
        decode_error_ = "image '" + path + "' could not be decoded: " + stbi_failure_reason();
    } else if (width_read != width || height_read != height) {
        // Callers size their reads by width and height, so pixels of another size are dropped.
        decode_error_ = "image '" + path + "' changed its size after it was loaded";
    } else {
        rgba_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    }
    stbi_image_free(pixels);
    return rgba_;
}

std::shared_ptr<ImageAsset> AssetStore::image(const std::string& path) {
    if (auto found = images_.find(path); found != images_.end()) return found->second;
    auto file = resolve(path);
    int width = 0, height = 0, channels = 0;
    // The header alone: its size and that it is an image stb can read.
    if (!stbi_info(file.c_str(), &width, &height, &channels))
        throw AssetError("image '" + path + "' could not be decoded: " + stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        throw AssetError("image '" + path + "' is " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels; at most " + std::to_string(kMaxImageSide) + " on a side");
    auto image = std::make_shared<ImageAsset>();
    image->path = path;
    image->width = width;
    image->height = height;
    image->file_ = file;
    // Needs file_, width and height set above. Throwing here leaves the image out of the cache, so
    // a later ask reads the file again.
    if (decoding_ == ImageDecoding::WhenLoaded && image->rgba().empty()) throw AssetError(image->decode_error());
    images_[path] = image;
    return image;
}

std::shared_ptr<MotionClip> AssetStore::motion(const std::string& name) {
    // A new name inserts a null pointer, which the next line fills.
    auto& clip = motions_[name];
    if (!clip) clip = std::make_shared<MotionClip>(MotionClip{name});
    return clip;
}

std::shared_ptr<const Model> AssetStore::model(const std::string& path) {
    if (auto found = models_.find(path); found != models_.end()) return found->second;
    if (auto failed = model_errors_.find(path); failed != model_errors_.end()) throw AssetError(failed->second);
    try {
        auto model = std::make_shared<Model>(load_model(resolve(path)));
        model->path = path;
        models_[path] = model;
        return model;
    } catch (const AssetError& error) {
        // Covers failures from resolve too: a file that was missing once keeps failing in this
        // store, even if it appears later.
        model_errors_[path] = error.what();
        throw;
    }
}

}  // namespace soma
