// Fuzzes the scene loader: any bytes must give a scene or a SceneError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_scripts.hpp"
#include "platform/assets.hpp"
#include "platform/content_table.hpp"
#include "platform/scene_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soma::ScriptRegistry& registry = soma::fuzzing::all_scripts();
    static soma::ContentTable content;
    soma::AssetStore assets(std::filesystem::path(SOMA_SOURCE_DIR) / "assets");
    soma::SceneLoadContext context{registry, assets, content};
    try {
        soma::parse_scene(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", context);
    } catch (const soma::SceneError&) {
    }
    return 0;
}
