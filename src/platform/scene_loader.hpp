// Scene loader: builds a Scene from a scene file (JSON), creating its scripts through the
// registry and filling their fields. A bad file is rejected whole with one message that
// names the file and the place in it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.hpp"

namespace soma {

class AssetStore;
class ContentTable;
class SceneScript;
class ScriptRegistry;

// "scenes/03-heart.json: /objects/0/scripts/0/fields/Foo (Canvas): HeartManager has no field 'Foo'"
// A file with several faults carries them all: `what()` is the first (and says how many more
// there are), `all()` lists every one.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& message) : std::runtime_error(message), all_{message} {}
    // Every fault of one file, in file order; `faults` is not empty.
    explicit SceneError(std::vector<std::string> faults);
    const std::vector<std::string>& all() const { return all_; }

private:
    std::vector<std::string> all_;
};

struct SceneLoadContext {
    const ScriptRegistry& registry;
    AssetStore& assets;
    const ContentTable& content;
    // Called for each new script before its fields are filled (the engine attaches it).
    std::function<void(SceneScript&, SceneObject&)> adopt = [](SceneScript&, SceneObject&) {};
};

struct LoadedScene {
    std::unique_ptr<Scene> scene;
    // Problems that do not stop the load (a text key with no text), each naming file and place.
    std::vector<std::string> warnings;
};

// The largest scene file read; the biggest shipped scene is a small fraction of it.
inline constexpr std::size_t kMaxSceneFileBytes = 16u << 20;

// Reads and builds the scene in `file` (a regular file of at most kMaxSceneFileBytes);
// throws SceneError.
LoadedScene load_scene_file(const std::filesystem::path& file, SceneLoadContext& context);
// Builds a scene from `text`, reporting places against `file_label`; throws SceneError.
LoadedScene parse_scene(std::string_view text, const std::string& file_label, SceneLoadContext& context);

// The file for build index `index` in `folder` ("03-heart.json" for 3), or nullopt.
std::optional<std::filesystem::path> scene_file_for(const std::filesystem::path& folder, int index);
// Why scene `index` has no file in `folder`, as one line: a number out of 0..99, or the
// file name that was looked for.
std::string missing_scene_message(const std::filesystem::path& folder, int index);

}  // namespace soma
