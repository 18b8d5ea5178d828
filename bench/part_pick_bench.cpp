// One pick on the largest model: through the hierarchy, and by testing every triangle in turn.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/model.hpp"

namespace {

// The model with the most triangles among the shipped ones.
std::shared_ptr<const soma::Model> largest_model(soma::AssetStore& store) {
    std::shared_ptr<const soma::Model> largest;
    for (const char* name : {"body", "digestive", "heart", "lungs", "nervous", "skeleton", "muscles", "circulation", "kidneys", "reproductive"}) {
        auto model = store.model(std::string("models/") + name + ".glb");
        if (!largest || model->triangle_count() > largest->triangle_count()) largest = model;
    }
    return largest;
}

// Rays from in front of the model towards it, through points spread over its bounds.
std::vector<std::pair<glm::vec3, glm::vec3>> rays(const soma::Model& model) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(model.low.x, model.high.x), y(model.low.y, model.high.y);
    std::vector<std::pair<glm::vec3, glm::vec3>> out;
    for (int i = 0; i < 256; ++i) out.push_back({{x(random), y(random), 10.0f}, {0.0f, 0.0f, -1.0f}});
    return out;
}

template <bool kHierarchy>
void BM_PickPart(benchmark::State& state) {
    soma::AssetStore store(std::string(SOMA_SOURCE_DIR) + "/assets");
    auto model = largest_model(store);
    auto list = rays(*model);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = list[i++ % list.size()];
        auto hit = kHierarchy ? soma::ray_hit(*model, origin, direction) : soma::ray_hit_every_triangle(*model, origin, direction);
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(model->path + ", " + std::to_string(model->triangle_count()) + " triangles");
}

void BM_PickPartHierarchy(benchmark::State& state) { BM_PickPart<true>(state); }
void BM_PickPartEveryTriangle(benchmark::State& state) { BM_PickPart<false>(state); }
BENCHMARK(BM_PickPartHierarchy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickPartEveryTriangle)->Unit(benchmark::kMicrosecond);

}  // namespace
