// Bounding-volume hierarchy over triangles: the nearest triangle a ray meets, in far fewer tests than all.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace soma {

// One triangle as the hierarchy stores it: a corner, two edges, and who it belongs to.
struct BvhTriangle {
    glm::vec3 corner{0.0f}, edge1{0.0f}, edge2{0.0f};
    std::uint32_t owner = 0;  // the caller's number for it (a model stores the part index)
};

// The nearest triangle a ray meets.
struct BvhHit {
    std::uint32_t triangle = 0;  // index into Bvh::triangles()
    float t = 0.0f;
};

class Bvh {
public:
    // Builds over `triangles` (their order is changed); replaces what was built before.
    void build(std::vector<BvhTriangle> triangles);
    // The nearest triangle that `origin + t * direction` meets (either side) with t in [t_min, t_max].
    std::optional<BvhHit> nearest(glm::vec3 origin, glm::vec3 direction, float t_min, float t_max) const;
    // The same answer by testing every triangle in turn.
    std::optional<BvhHit> nearest_every_triangle(glm::vec3 origin, glm::vec3 direction, float t_min, float t_max) const;

    const std::vector<BvhTriangle>& triangles() const { return triangles_; }
    std::size_t node_count() const { return nodes_.size(); }

private:
    struct Node {
        glm::vec3 low{0.0f}, high{0.0f};
        std::uint32_t first = 0;  // leaf: first triangle; inner: index of the right child (left is next)
        std::uint32_t count = 0;  // triangles in a leaf, 0 for an inner node
    };
    std::uint32_t build_node(std::uint32_t first, std::uint32_t count, int depth);

    std::vector<BvhTriangle> triangles_;
    std::vector<Node> nodes_;
};

// Where `origin + t * direction` meets the triangle, if it does (either side).
std::optional<float> ray_meets_triangle(const BvhTriangle& triangle, glm::vec3 origin, glm::vec3 direction);

}  // namespace soma
