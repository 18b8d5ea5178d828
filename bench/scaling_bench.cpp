// How loading, a frame and a pick grow with the size of a scene: 500, 5,000 and 50,000
// objects under one canvas, each a button with a box collider and a script whose field and
// tap name other objects by path. The growth exponent between two sizes is
// log(t2 / t1) / log(n2 / n1); scripts/bench-report prints it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/register_all.hpp"
#include "bench_folder.hpp"
#include "platform/engine.hpp"
#include "platform/pointer_pick.hpp"
#include "platform/script_registry.hpp"

namespace {

using soma::bench::BenchFolder;

constexpr double kFrame = 1.0 / 60.0;

// A script with work in every frame: it counts its frames.
class FrameCounter : public soma::SceneScript {
public:
    void OnFrame() override { ++frames; }
    void OnLateFrame() override { ++frames; }
    long frames = 0;
};

// Writes scene 0 with a main camera and `count` panels to `folder`; with `ticking`, each
// panel also carries a FrameCounter.
void write_scaled_scene(const std::filesystem::path& folder, int count, bool ticking) {
    std::string text = R"({"objects": [{"name": "Eye", "tag": "MainCamera", "position": [0, 0, -20], "camera": {}},)"
                       "\n{\"name\": \"Canvas\", \"children\": [\n";
    for (int i = 0; i < count; ++i) {
        std::string name = "Panel" + std::to_string(i);
        // Each refers to one far away in the list, so no look-up finds its target early.
        std::string other = "Panel" + std::to_string((i + count / 2) % count);
        text += (i ? ",\n" : "");
        text += R"({"name": ")" + name + R"(", "position": [)" + std::to_string(i % 10 - 5) + ", " +
                std::to_string((i / 10) % 10 - 5) + ", " + std::to_string(i / 100) +
                R"(], "box_collider": {"size": [0.5, 0.5, 0.5]}, "ui": {"kind": "button", "rect": [0, 0, 10, 10], "on_tap": [{"target": "Canvas/)" +
                name + R"(", "call": "HideDetail.Hide_Detail"}]}, "scripts": [{"class": "HideDetail", "fields": {"Detail": "Canvas/)" + other +
                R"("}})" + (ticking ? R"(, {"class": "FrameCounter"})" : "") + "]}";
    }
    text += "]}]}\n";
    std::ofstream(folder / "00-scaled.json") << text;
}

// An engine over a fresh folder holding the scene of `count` panels.
struct ScaledScene {
    explicit ScaledScene(int count, bool ticking = false) : folder("scaling") {
        soma::register_all_scripts(registry);
        registry.add<FrameCounter>("FrameCounter");
        write_scaled_scene(folder.path(), count, ticking);
        soma::EngineConfig config;
        config.scenes_dir = config.content_dir = folder.path();
        config.assets_dir = folder.path();
        engine = std::make_unique<soma::Engine>(registry, config);
    }
    void load() {
        engine->load_scene(0);
        engine->step(kFrame);  // applies the load and runs the start hooks
    }
    BenchFolder folder;
    soma::ScriptRegistry registry;
    std::unique_ptr<soma::Engine> engine;
};

// Each iteration loads the scene and, interleaved, parses its bytes bare with the same library.
// The scene is loaded once before, so that every timed load replaces one of the same size.
void BM_ScalingLoad(benchmark::State& state) {
    ScaledScene scene(static_cast<int>(state.range(0)));
    std::ifstream in(scene.folder.path() / "00-scaled.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    scene.load();
    double load = 0, parse = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.load();
        auto loaded = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        auto parsed = std::chrono::steady_clock::now();
        load += std::chrono::duration<double>(loaded - start).count();
        parse += std::chrono::duration<double>(parsed - loaded).count();
    }
    if (scene.engine->find_object("Canvas/Panel0") == nullptr) state.SkipWithError("the scene did not load");
    auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1e3 * load / n;
    state.counters["parse_ms"] = 1e3 * parse / n;
    state.counters["load_per_parse"] = load / parse;
}
// At least a few seconds a size, so that the largest is timed over several loads, not one.
BENCHMARK(BM_ScalingLoad)->Arg(500)->Arg(5000)->Arg(50000)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_ScalingFrame(benchmark::State& state) {
    ScaledScene scene(static_cast<int>(state.range(0)));
    scene.load();
    for (auto _ : state) scene.engine->step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScalingFrame)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same, with a script on every panel that runs in every frame.
void BM_ScalingFrameTicking(benchmark::State& state) {
    ScaledScene scene(static_cast<int>(state.range(0)), true);
    scene.load();
    for (auto _ : state) scene.engine->step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScalingFrameTicking)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_ScalingPick(benchmark::State& state) {
    ScaledScene scene(static_cast<int>(state.range(0)));
    scene.load();
    for (auto _ : state) benchmark::DoNotOptimize(soma::pick_collider(*scene.engine, {540.0f, 960.0f}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScalingPick)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
