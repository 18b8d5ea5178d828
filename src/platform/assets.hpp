// Assets that scenes name by path under assets/: sound clips, images, motion clips and models.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace soma {

// A sound clip file (assets/sounds/...). Frontends decode and play it; headless runs only record it.
struct SoundClip {
    std::string path;  // relative to assets/
};

// An RGBA image from a PNG under assets/images/. Its size is read when it is loaded and its
// pixels are decoded when first asked for, so a run that never draws never decodes.
struct ImageAsset {
    std::string path;  // relative to assets/
    int width = 0;
    int height = 0;

    // The pixels, width * height * 4 bytes, decoded on the first call; empty when the image
    // has no file or its file no longer decodes (then decode_error() says why).
    const std::vector<std::uint8_t>& rgba() const;
    const std::string& decode_error() const { return decode_error_; }

private:
    friend class AssetStore;
    std::filesystem::path file_;
    mutable bool decoded_ = false;
    mutable std::vector<std::uint8_t> rgba_;
    mutable std::string decode_error_;
};

// When an AssetStore decodes an image's pixels: when drawn (what a player wants), or at once
// when loaded, so that a checker reports a damaged file where the scene names it.
enum class ImageDecoding { WhenDrawn, WhenLoaded };

// An animation clip; its name selects the animation an animation component fades to.
struct MotionClip {
    std::string name;
};

struct Model;

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads assets once and shares them. Paths are relative to the assets root and may not leave it.
class AssetStore {
public:
    explicit AssetStore(std::filesystem::path root, ImageDecoding decoding = ImageDecoding::WhenDrawn)
        : root_(std::move(root)), decoding_(decoding) {}

    // The clip at `path`; throws AssetError when the path leaves assets/ or the file is missing.
    std::shared_ptr<SoundClip> sound(const std::string& path);
    // The PNG at `path`; throws AssetError on a bad path, a file that is no PNG or one larger
    // than kMaxImageSide on a side (and, decoding WhenLoaded, a file whose pixels do not decode).
    std::shared_ptr<ImageAsset> image(const std::string& path);
    // The motion clip named `name` (clips are names, shared by every use).
    std::shared_ptr<MotionClip> motion(const std::string& name);
    // The model made of named parts at `path` (a .glb), read once; throws AssetError on a bad
    // path or file, also on later asks for a file that failed (it is not read again).
    std::shared_ptr<const Model> model(const std::string& path);

    // The file for `path`, checked to lie inside the root; throws AssetError otherwise.
    std::filesystem::path resolve(const std::string& path) const;
    const std::filesystem::path& root() const { return root_; }

private:
    static constexpr int kMaxImageSide = 4096;

    std::filesystem::path root_;
    ImageDecoding decoding_;
    std::map<std::string, std::shared_ptr<SoundClip>> sounds_;
    std::map<std::string, std::shared_ptr<ImageAsset>> images_;
    std::map<std::string, std::shared_ptr<MotionClip>> motions_;
    std::map<std::string, std::shared_ptr<const Model>> models_;
    std::map<std::string, std::string> model_errors_;
};

}  // namespace soma
