// OBJ models and the stand-in box, and the cache that reads them once and reports failures once.
#include "player/window/window_model.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "player/window/window_model_cache.hpp"

namespace soma {
namespace {

// Feeds small OBJ texts to parse_obj and checks the triangles, normals and bad-face count that
// come out, then tests the unit box and the cache that hands it out when a file gives no model. A
// model is a flat list of vertices, three to a triangle, so corners shared by faces are repeated.
// The cache test works on real files in a temporary folder and counts the error lines logged.
TEST(ObjModel, ReadsFacesAsTrianglesWithTheirNormals) {
    struct Case {
        const char* name;
        const char* text;
        size_t vertices;
        int bad_faces;
    };
    // A face of n corners gives n - 2 triangles, so the quad yields 2 x 3 = 6 vertices. Negative
    // indices count back from the latest vertex: with three read, -3 is the first. A face with a
    // missing vertex or under three corners is dropped whole and counted as bad.
    const Case cases[] = {
        {"triangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, 0},
        {"quad as a fan", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", 6, 0},
        {"slashed forms", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\nf 1//1 2//1 3//1\n", 6, 0},
        {"negative indices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", 3, 0},
        {"missing vertex", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", 0, 1},
        {"too few corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", 0, 1},
        {"other lines skipped", "# comment\no heart\nusemtl red\ns off\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1 shows that the parser writes the count even when it is zero.
        int bad = -1;
        TriangleModel model = parse_obj(c.text, &bad);
        EXPECT_EQ(model.vertices.size(), c.vertices);
        EXPECT_EQ(bad, c.bad_faces);
    }
}

TEST(ObjModel, CornersWithoutNormalsShareTheAverageOfTheFacesAroundThem) {
    // Two unit right triangles folded 90 degrees along the edge from vertex 1 to vertex 2:
    // one lies in z = 0 facing +z, the other in x = 0 facing +x.
    TriangleModel model = parse_obj("v 0 0 0\nv 0 1 0\nv 1 0 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\n");
    ASSERT_EQ(model.vertices.size(), 6u);
    glm::vec3 folded = glm::normalize(glm::vec3(1, 0, 1));
    // Listed in face order, 1 3 2 then 1 2 4. Vertices 1 and 2 lie on the fold and average +z and
    // +x to about (0.71, 0, 0.71); vertices 3 and 4 belong to one face each and keep its normal.
    const glm::vec3 expected[6] = {folded, {0, 0, 1}, folded, folded, folded, {1, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(glm::distance(model.vertices[i].normal, expected[i]), 0.0f, 1e-5f) << "vertex " << i;
    }
}

TEST(ObjModel, NormalsInTheFileWinOverComputedOnes) {
    // The given normal points against the winding, which would yield +z, so a parser that ignored
    // it would fail here.
    TriangleModel given = parse_obj("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 -1\nf 1//1 2//1 3//1\n");
    TriangleModel computed = parse_obj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    for (const auto& v : given.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    for (const auto& v : computed.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));  // (1,0,0) x (0,1,0)
    EXPECT_EQ(computed.vertices[1].position, glm::vec3(1, 0, 0));
}

TEST(ObjModel, TheBoxIsAUnitCubeWithOutwardNormals) {
    TriangleModel box = unit_box();
    ASSERT_EQ(box.vertices.size(), 36u);
    for (const auto& v : box.vertices) {
        EXPECT_EQ(glm::abs(v.position), glm::vec3(0.5f));
        // An inward normal would give -0.5.
        EXPECT_FLOAT_EQ(glm::dot(v.position, v.normal), 0.5f);  // on the face the normal points out of
    }
}

TEST(ModelCache, ReadsAFileOnceAndFallsBackToTheBoxWithOneErrorLine) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    auto root = std::filesystem::temp_directory_path() / ("soma-models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "models");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // cache reads it.
    std::ofstream(root / "models" / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream(root / "models" / "empty.obj") << "# nothing\n";
    AssetStore assets(root);
    DebugLog log;
    LogRecorder recorder(log);
    ModelCache cache(assets, log);

    struct Case {
        const char* path;
        bool box;
        int errors_after;  // error lines so far: each bad file once
    };
    // The order matters because the error count carries over. An empty path means the box without
    // an error, the second request for the missing file adds no line, and a file without faces
    // counts as a failure.
    const Case cases[] = {
        {"", true, 0},  {"models/tri.obj", false, 0}, {"models/missing.obj", true, 1}, {"models/missing.obj", true, 1},
        {"models/empty.obj", true, 2}, {"../outside.obj", true, 3}, {"models/tri.obj", false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TriangleModel& model = cache.model(c.path);
        EXPECT_EQ(cache.is_box(model), c.box);
        EXPECT_EQ(model.vertices.size(), c.box ? 36u : 3u);
        EXPECT_EQ(recorder.error_count(), c.errors_after);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace soma
