// Triangle models the window draws for Mesh components: read from OBJ text, or a unit box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace soma {

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Triangles, three vertices each, in the object's own space.
struct TriangleModel {
    std::vector<ModelVertex> vertices;
    bool empty() const { return vertices.empty(); }
};

// Reads the positions, normals and faces of OBJ text (polygons become fans of triangles,
// negative indices count back). A corner without a normal gets the average normal of the
// faces around its position, weighted by their areas, for a smooth surface. Lines it
// does not use are skipped; a face that names a missing vertex is dropped and counted in
// `bad_faces` when given.
TriangleModel parse_obj(std::string_view text, int* bad_faces = nullptr);

// A box one unit on each side, centred on the origin, with outward normals.
TriangleModel unit_box();

}  // namespace soma
