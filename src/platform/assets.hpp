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

// An RGBA image decoded from a PNG under assets/images/.
struct ImageAsset {
    std::string path;  // relative to assets/
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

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
    explicit AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

    // The clip at `path`; throws AssetError when the path leaves assets/ or the file is missing.
    std::shared_ptr<SoundClip> sound(const std::string& path);
    // The decoded PNG at `path`; throws AssetError on a bad path or an undecodable file.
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
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<SoundClip>> sounds_;
    std::map<std::string, std::shared_ptr<ImageAsset>> images_;
    std::map<std::string, std::shared_ptr<MotionClip>> motions_;
    std::map<std::string, std::shared_ptr<const Model>> models_;
    std::map<std::string, std::string> model_errors_;
};

}  // namespace soma
