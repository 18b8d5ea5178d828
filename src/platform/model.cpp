/*
 * Finds parts by name, derives bounds and a ray hierarchy from the parts' triangles, and turns ray
 * hits into a part index, ray parameter and point. finish has to run after the parts are filled
 * and before a ray query, since hits are looked up in the triangles it hands to the hierarchy.
 * Each triangle carries its part's index, so the order of parts must stay as it was at finish.
 */
#include "platform/model.hpp"

namespace soma {

// The pointer leads into parts, so adding or removing parts can leave it dangling.
const ModelPart* Model::find(std::string_view name) const {
    int index = part_index(name);
    return index < 0 ? nullptr : &parts[static_cast<std::size_t>(index)];
}

int Model::part_index(std::string_view name) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

std::size_t Model::triangle_count() const {
    std::size_t count = 0;
    for (const auto& part : parts) count += part.triangle_count();
    return count;
}

void Model::finish() {
    std::vector<BvhTriangle> triangles;
    triangles.reserve(triangle_count());
    low = glm::vec3(0.0f);
    high = glm::vec3(0.0f);
    bool first = true;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        ModelPart& part = parts[p];
        part.low = part.high = part.positions.empty() ? glm::vec3(0.0f) : part.positions.front();
        for (glm::vec3 v : part.positions) {
            part.low = glm::min(part.low, v);
            part.high = glm::max(part.high, v);
        }
        // Parts without positions are left out, and first keeps the starting zero out of the
        // bounds: a single part from x = 2 to x = 3 gives low.x 2, not 0.
        if (!part.positions.empty()) {
            low = first ? part.low : glm::min(low, part.low);
            high = first ? part.high : glm::max(high, part.high);
            first = false;
        }
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            // The indices are used unchecked here, so each must be below the part's
            // positions.size().
            glm::vec3 a = part.positions[part.indices[i]], b = part.positions[part.indices[i + 1]],
                      c = part.positions[part.indices[i + 2]];
            triangles.push_back({a, b - a, c - a, static_cast<std::uint32_t>(p)});
        }
    }
    bvh.build(std::move(triangles));
}

namespace {

std::optional<ModelHit> to_model_hit(const Model& model, const std::optional<BvhHit>& hit, glm::vec3 origin, glm::vec3 direction) {
    if (!hit) return std::nullopt;
    return ModelHit{static_cast<int>(model.bvh.triangles()[hit->triangle].owner), hit->t, origin + direction * hit->t};
}

}  // namespace

std::optional<ModelHit> ray_hit(const Model& model, glm::vec3 origin, glm::vec3 direction, float t_min, float t_max) {
    return to_model_hit(model, model.bvh.nearest(origin, direction, t_min, t_max), origin, direction);
}

std::optional<ModelHit> ray_hit_every_triangle(const Model& model, glm::vec3 origin, glm::vec3 direction, float t_min, float t_max) {
    return to_model_hit(model, model.bvh.nearest_every_triangle(origin, direction, t_min, t_max), origin, direction);
}

}  // namespace soma
