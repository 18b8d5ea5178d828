// Picking the collider under a screen point among many boxed objects, as each pointer press does.
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/register_all.hpp"
#include "bench_folder.hpp"
#include "platform/engine.hpp"
#include "platform/pointer_pick.hpp"
#include "platform/script_registry.hpp"

namespace {

// Writes a scene with a main camera and `count` boxes in a grid in front of it to `folder`.
void grid_scene(const std::filesystem::path& folder, int count) {
    std::string objects = R"({"name": "Eye", "tag": "MainCamera", "position": [0, 0, -20], "camera": {}})";
    for (int i = 0; i < count; ++i)
        objects += R"(, {"name": "Box)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 10 - 5) + ", " +
                   std::to_string((i / 10) % 10 - 5) + ", " + std::to_string(i / 100) + R"(], "box_collider": {"size": [0.5, 0.5, 0.5]}})";
    std::ofstream(folder / "00-grid.json") << R"({"objects": [)" << objects << "]}";
}

void BM_PickCollider(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    soma::bench::BenchFolder bench_folder("pick");
    const auto& folder = bench_folder.path();
    grid_scene(folder, count);
    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);
    soma::EngineConfig config;
    config.scenes_dir = config.assets_dir = config.content_dir = folder;
    soma::Engine engine(registry, config);
    engine.load_scene(0);
    engine.step(1.0 / 60.0);
    for (auto _ : state) benchmark::DoNotOptimize(soma::pick_collider(engine, {540.0f, 960.0f}));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PickCollider)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
