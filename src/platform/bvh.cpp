#include "platform/bvh.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace soma {
namespace {

constexpr std::uint32_t kLeafSize = 4;
constexpr int kMaxDepth = 60;  // median splits halve the count, so real models never come near

glm::vec3 centroid(const BvhTriangle& t) { return t.corner + (t.edge1 + t.edge2) * (1.0f / 3.0f); }

// The ray parameter where the ray enters the box within [t_min, t_max], or nullopt.
std::optional<float> enter_box(glm::vec3 low, glm::vec3 high, glm::vec3 origin, glm::vec3 inverse, float t_min, float t_max) {
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (low[axis] - origin[axis]) * inverse[axis];
        float t1 = (high[axis] - origin[axis]) * inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        // A NaN (ray in the slab's plane, 0 * inf) leaves the interval as it was.
        if (t0 > t_min) t_min = t0;
        if (t1 < t_max) t_max = t1;
        if (t_min > t_max) return std::nullopt;
    }
    return t_min;
}

// Whether a hit at `t` on triangle `i` beats `best`; a tie goes to the lower index, so the
// hierarchy and the plain loop agree on shared edges.
bool nearer(float t, std::uint32_t i, const std::optional<BvhHit>& best) {
    return !best || t < best->t || (t == best->t && i < best->triangle);
}

}  // namespace

std::optional<float> ray_meets_triangle(const BvhTriangle& triangle, glm::vec3 origin, glm::vec3 direction) {
    // Moeller-Trumbore, without culling back faces: a learner may tap a part seen from inside.
    glm::vec3 p = glm::cross(direction, triangle.edge2);
    float determinant = glm::dot(triangle.edge1, p);
    if (std::fabs(determinant) < 1e-12f) return std::nullopt;
    float inverse = 1.0f / determinant;
    glm::vec3 s = origin - triangle.corner;
    float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    glm::vec3 q = glm::cross(s, triangle.edge1);
    float v = glm::dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    return glm::dot(triangle.edge2, q) * inverse;
}

void Bvh::build(std::vector<BvhTriangle> triangles) {
    triangles_ = std::move(triangles);
    nodes_.clear();
    if (triangles_.empty()) return;
    nodes_.reserve(2 * triangles_.size() / kLeafSize + 1);
    build_node(0, static_cast<std::uint32_t>(triangles_.size()), 0);
}

std::uint32_t Bvh::build_node(std::uint32_t first, std::uint32_t count, int depth) {
    auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({});
    glm::vec3 low(1e30f), high(-1e30f), centre_low(1e30f), centre_high(-1e30f);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const BvhTriangle& t = triangles_[i];
        for (glm::vec3 corner : {t.corner, t.corner + t.edge1, t.corner + t.edge2}) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        centre_low = glm::min(centre_low, centroid(t));
        centre_high = glm::max(centre_high, centroid(t));
    }
    nodes_[index].low = low;
    nodes_[index].high = high;
    glm::vec3 extent = centre_high - centre_low;
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    if (count <= kLeafSize || depth >= kMaxDepth || extent[axis] <= 0.0f) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    // Split at the median centroid along the widest axis: both halves are never empty.
    std::uint32_t half = count / 2;
    std::nth_element(triangles_.begin() + first, triangles_.begin() + first + half, triangles_.begin() + first + count,
                     [axis](const BvhTriangle& a, const BvhTriangle& b) { return centroid(a)[axis] < centroid(b)[axis]; });
    build_node(first, half, depth + 1);
    std::uint32_t right = build_node(first + half, count - half, depth + 1);
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
}

std::optional<BvhHit> Bvh::nearest(glm::vec3 origin, glm::vec3 direction, float t_min, float t_max) const {
    if (nodes_.empty()) return std::nullopt;
    glm::vec3 inverse(1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z);
    std::optional<BvhHit> best;
    std::array<std::uint32_t, 2 * kMaxDepth + 4> stack;
    std::size_t top = 0;
    if (!enter_box(nodes_[0].low, nodes_[0].high, origin, inverse, t_min, t_max)) return std::nullopt;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        float limit = best ? best->t : t_max;
        if (!enter_box(node.low, node.high, origin, inverse, t_min, limit)) continue;
        if (node.count > 0) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                auto t = ray_meets_triangle(triangles_[i], origin, direction);
                if (t && *t >= t_min && *t <= t_max && nearer(*t, i, best)) best = BvhHit{i, *t};
            }
            continue;
        }
        // Visit the nearer child first (pushed last), so the farther one is often cut off.
        std::uint32_t left = static_cast<std::uint32_t>(&node - nodes_.data()) + 1, right = node.first;
        auto enter_left = enter_box(nodes_[left].low, nodes_[left].high, origin, inverse, t_min, limit);
        auto enter_right = enter_box(nodes_[right].low, nodes_[right].high, origin, inverse, t_min, limit);
        if (enter_left && enter_right) {
            if (*enter_left < *enter_right) std::swap(left, right);
            stack[top++] = left;
            stack[top++] = right;
        } else if (enter_left) {
            stack[top++] = left;
        } else if (enter_right) {
            stack[top++] = right;
        }
    }
    return best;
}

std::optional<BvhHit> Bvh::nearest_every_triangle(glm::vec3 origin, glm::vec3 direction, float t_min, float t_max) const {
    std::optional<BvhHit> best;
    for (std::uint32_t i = 0; i < triangles_.size(); ++i) {
        auto t = ray_meets_triangle(triangles_[i], origin, direction);
        if (t && *t >= t_min && *t <= t_max && nearer(*t, i, best)) best = BvhHit{i, *t};
    }
    return best;
}

}  // namespace soma
