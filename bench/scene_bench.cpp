// Scene loading (read, parse, build, start hooks) against a bare parse of the same bytes with
// the same JSON library, interleaved in one benchmark so that both see the same machine state;
// the content tables against a bare parse of their files; and one engine frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/register_all.hpp"
#include "bench_folder.hpp"
#include "platform/content_table.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace {

using Clock = std::chrono::steady_clock;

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

double seconds_of(const auto& body) {
    auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reports the mean load and parse time of one iteration (ms) and their ratio.
void report(benchmark::State& state, double load_seconds, double parse_seconds) {
    auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1e3 * load_seconds / n;
    state.counters["parse_ms"] = 1e3 * parse_seconds / n;
    state.counters["load_per_parse"] = load_seconds / parse_seconds;
}

// Each iteration loads the largest scene through the engine and parses its bytes bare.
void BM_LoadVsParseLargestScene(benchmark::State& state) {
    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);
    auto file = largest_scene();
    int index = std::stoi(file.filename().string().substr(0, 2));
    soma::Engine engine(registry, {.scenes_dir = root() / "scenes", .assets_dir = root() / "assets", .content_dir = root() / "content"});
    std::string text = read(file);
    double load = 0, parse = 0;
    for (auto _ : state) {
        load += seconds_of([&] {
            engine.load_scene(index);
            engine.step(1.0 / 60.0);  // applies the load and runs the start hooks
        });
        parse += seconds_of([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); });
    }
    if (engine.loaded_scene_index() != index) state.SkipWithError("the scene did not load");
    report(state, load, parse);
    state.SetLabel(file.filename().string());
}
BENCHMARK(BM_LoadVsParseLargestScene)->Unit(benchmark::kMillisecond);

// Each iteration builds the English content table and parses its files bare.
void BM_ContentVsParse(benchmark::State& state) {
    auto folder = root() / "content" / "en";
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") texts.push_back(read(entry.path()));
    double load = 0, parse = 0;
    for (auto _ : state) {
        load += seconds_of([&] {
            soma::ContentTable table;
            table.load_folder(folder);
            benchmark::DoNotOptimize(table.entries().size());
        });
        parse += seconds_of([&] {
            for (const auto& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
        });
    }
    report(state, load, parse);
}
BENCHMARK(BM_ContentVsParse)->Unit(benchmark::kMillisecond);

// A scene of 500 objects, each with a script: one frame of the engine loop.
void BM_FrameOf500Objects(benchmark::State& state) {
    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);
    soma::bench::BenchFolder folder("frame");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 500; ++i)
        objects.push_back({{"name", "Panel" + std::to_string(i)},
                           {"scripts", {{{"class", "HideDetail"}, {"fields", {{"Detail", "Panel" + std::to_string(i)}}}}}}});
    std::ofstream(folder.path() / "00-bench.json") << nlohmann::json{{"objects", objects}}.dump();
    soma::Engine engine(registry, {.scenes_dir = folder.path(), .assets_dir = root() / "assets", .content_dir = folder.path()});
    engine.load_scene(0);
    engine.step(1.0 / 60.0);
    for (auto _ : state) engine.step(1.0 / 60.0);
}
BENCHMARK(BM_FrameOf500Objects);

}  // namespace
