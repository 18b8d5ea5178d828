// Scene loading (parse, build, start hooks) against parsing alone, and one engine frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/register_all.hpp"
#include "platform/engine.hpp"
#include "platform/scene_loader.hpp"
#include "platform/script_registry.hpp"

namespace {

std::filesystem::path root() { return SOMA_SOURCE_DIR; }

// The largest scene file shipped.
std::filesystem::path largest_scene() {
    std::filesystem::path largest;
    std::uintmax_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root() / "scenes"))
        if (entry.path().extension() == ".json" && entry.path().filename().string()[0] != 's' && entry.file_size() > size) {
            size = entry.file_size();
            largest = entry.path();
        }
    return largest;
}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void BM_ParseLargestScene(benchmark::State& state) {
    std::string text = read(largest_scene());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargestScene);

void BM_LoadLargestScene(benchmark::State& state) {
    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);
    auto file = largest_scene();
    int index = std::stoi(file.filename().string().substr(0, 2));
    soma::Engine engine(registry, {.scenes_dir = root() / "scenes", .assets_dir = root() / "assets", .content_dir = root() / "content"});
    std::string text = read(file);
    for (auto _ : state) {
        engine.load_scene(index);
        engine.step(1.0 / 60.0);  // applies the load and runs the start hooks
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(file.filename().string());
}
BENCHMARK(BM_LoadLargestScene);

// A scene of 500 objects, each with a script: one frame of the engine loop.
void BM_FrameOf500Objects(benchmark::State& state) {
    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);
    auto folder = std::filesystem::temp_directory_path() / "soma-bench-scenes";
    std::filesystem::create_directories(folder);
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 500; ++i)
        objects.push_back({{"name", "Panel" + std::to_string(i)},
                           {"scripts", {{{"class", "HideDetail"}, {"fields", {{"Detail", "Panel" + std::to_string(i)}}}}}}});
    std::ofstream(folder / "00-bench.json") << nlohmann::json{{"objects", objects}}.dump();
    soma::Engine engine(registry, {.scenes_dir = folder, .assets_dir = root() / "assets", .content_dir = folder});
    engine.load_scene(0);
    engine.step(1.0 / 60.0);
    for (auto _ : state) engine.step(1.0 / 60.0);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameOf500Objects);

}  // namespace
