// The 2D draw list: a shape drawn around a covered part emits only the band outside it, shaded
// as the whole shape would be there.
#include "render/canvas_batch.hpp"

#include <gtest/gtest.h>

namespace soma {
namespace {

// The area the batch's quads cover, in canvas units (six vertices a quad, corners 0 and 2).
float covered_area(const CanvasBatch& batch) {
    float area = 0.0f;
    const auto& v = batch.vertices();
    for (size_t i = 0; i + 5 < v.size(); i += 6) area += (v[i + 2].position.x - v[i].position.x) * (v[i + 2].position.y - v[i].position.y);
    return area;
}

TEST(CanvasBatch, AShapeAroundAHoleLeavesOutOnlyTheHole) {
    // A 100 x 60 shape blurred over 10 units covers 120 x 80 in all.
    const Rect shape{100, 100, 100, 60};
    struct Case {
        Rect hole;
        float area;
    };
    const Case cases[] = {
        {{120, 110, 60, 40}, 120 * 80 - 60 * 40},   // inside
        {{0, 0, 1000, 1000}, 0},                    // over all of it
        {{150, 0, 1000, 1000}, 60 * 80},            // over its right part and past its edges
        {{500, 500, 10, 10}, 120 * 80},             // elsewhere
        {{120, 110, 0, 0}, 120 * 80},               // empty
    };
    for (const auto& c : cases) {
        CanvasBatch batch;
        batch.shape_around(shape, 8, {0, 0, 0, 0.5f}, 10, c.hole);
        EXPECT_FLOAT_EQ(covered_area(batch), c.area) << c.hole.x << "," << c.hole.y;
        for (const auto& vertex : batch.vertices()) {
            // Every piece is shaded from the whole shape's centre, with the whole shape's box.
            EXPECT_EQ(vertex.shape, glm::vec4(50, 30, 8, 10));
            EXPECT_EQ(vertex.local, vertex.position - glm::vec2(150, 130));
        }
    }
}

}  // namespace
}  // namespace soma
