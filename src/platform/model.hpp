// Models made of named parts: the CPU side of a model file, shared by picking, the lint and the renderers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/bvh.hpp"

namespace soma {

// One named structure of a model: its own triangles, in the model's space.
struct ModelPart {
    std::string name;                     // stable; scenes and content tables key on it
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;       // one a position, unit length
    std::vector<std::uint32_t> indices;   // three a triangle, into positions; cross(b - a, c - a) points out
    glm::vec3 anchor{0.0f};               // the point on its surface a label's pin points at
    glm::vec3 low{0.0f}, high{0.0f};      // bounds of its positions
    std::optional<glm::vec3> color;       // its own colour from the file (a vein blue), else the scene's

    std::size_t triangle_count() const { return indices.size() / 3; }
};

// A model: its parts in file order and one bounding-volume hierarchy over all their triangles.
struct Model {
    std::string path;                     // the asset path it was loaded from
    std::vector<ModelPart> parts;
    glm::vec3 low{0.0f}, high{0.0f};      // bounds of every part
    Bvh bvh;                              // built by finish()

    // The part named `name`, or nullptr.
    const ModelPart* find(std::string_view name) const;
    // The index of the part named `name`, or -1.
    int part_index(std::string_view name) const;
    std::size_t triangle_count() const;

    // Computes the bounds and builds the hierarchy; call once the parts are filled.
    void finish();
};

// Where a ray in the model's space first meets a model.
struct ModelHit {
    int part = -1;          // index into Model::parts
    float t = 0.0f;         // ray parameter
    glm::vec3 point{0.0f};  // in the model's space
};

// The nearest hit of `origin + t * direction` with t in [t_min, t_max], through the hierarchy.
std::optional<ModelHit> ray_hit(const Model& model, glm::vec3 origin, glm::vec3 direction,
                                float t_min = 0.0f, float t_max = 1e30f);
// The same answer by testing every triangle: the reference the hierarchy is checked and measured against.
std::optional<ModelHit> ray_hit_every_triangle(const Model& model, glm::vec3 origin, glm::vec3 direction,
                                               float t_min = 0.0f, float t_max = 1e30f);

}  // namespace soma
