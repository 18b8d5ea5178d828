// The model loader under a hostile file: JSON nested too deep is refused before the glTF
// library walks it recursively.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/assets.hpp"
#include "platform/model_loader.hpp"

namespace soma {
namespace {

// A binary glTF file whose JSON chunk is `json` (padded with blanks to four bytes).
std::string glb(std::string json) {
    while (json.size() % 4) json += ' ';
    auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    std::string chunk = word(static_cast<std::uint32_t>(json.size())) + "JSON" + json;
    return "glTF" + word(2) + word(static_cast<std::uint32_t>(12 + chunk.size())) + chunk;
}

TEST(ModelLoaderHostile, JsonNestedTooDeepIsRefusedWithTheFile) {
    const auto file = std::filesystem::temp_directory_path() / ("soma-deep-" + std::to_string(::getpid()) + ".glb");
    const std::string deep = std::string(R"({"asset": {"version": "2.0"}, "extras": )") + std::string(200000, '[') +
                             std::string(200000, ']') + "}";
    std::ofstream(file, std::ios::binary) << glb(deep);
    try {
        load_model(file);
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ": its JSON is nested deeper than 64 levels");
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace soma
