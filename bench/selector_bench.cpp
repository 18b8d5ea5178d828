// One button press on the largest detail selector and label menu: the handler's walk over its
// panel group, through the engine's handler call as a button makes it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/register_all.hpp"
#include "bench_folder.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace {

// Writes a scene with one object "Screen" carrying `class_name`, a child panel per field.
void write_scene(const std::filesystem::path& folder, const soma::ClassInfo& info) {
    nlohmann::json fields = nlohmann::json::object(), children = nlohmann::json::array();
    for (const auto& field : info.fields) {
        children.push_back({{"name", field.name}});
        fields[field.name] = "Screen/" + field.name;
    }
    nlohmann::json screen = {{"name", "Screen"}, {"scripts", {{{"class", info.name}, {"fields", fields}}}}, {"children", children}};
    std::ofstream(folder / "00-bench.json") << nlohmann::json{{"objects", {screen}}}.dump();
}

void press(benchmark::State& state, const char* class_name, const char* handler) {
    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);
    soma::bench::BenchFolder bench_folder("selector");
    const auto& folder = bench_folder.path();
    write_scene(folder, *registry.find(class_name));
    soma::EngineConfig config;
    config.scenes_dir = folder;
    config.assets_dir = SOMA_SOURCE_DIR "/assets";
    config.content_dir = folder;
    soma::Engine engine(registry, config);
    engine.load_scene(0);
    engine.step(1.0 / 60.0);
    soma::SceneScript& script = *engine.find_object("Screen")->scripts().front();
    for (auto _ : state) engine.call_handler(script, handler);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(script.class_info().fields.size()));
}

void BM_PressVeinsSelector(benchmark::State& state) { press(state, "VeinsButtonManager", "TwentyEight_Butn"); }
BENCHMARK(BM_PressVeinsSelector);

void BM_PressCirculatoryLabel(benchmark::State& state) { press(state, "CirculatoryButtonsMenu", "RenalVeinButn"); }
BENCHMARK(BM_PressCirculatoryLabel);

}  // namespace
