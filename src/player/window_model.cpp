/*
 * Produces triangle lists in which each vertex carries its own normal, read from OBJ text or built
 * as a unit box. The reader goes through the text once: positions and normals collect in two
 * lists, and each face looks its corners up there, is cut into triangles and appended. A face can
 * therefore use only what earlier lines defined. Other kinds of line are skipped.
 */
#include "player/window_model.hpp"

#include <charconv>
#include <optional>
#include <sstream>

namespace soma {
namespace {

struct FaceCorner {
    int position = 0;  // 1-based as in the file, negative from the end; 0 means absent
    int normal = 0;
};

// "7", "7/2", "7//3" or "7/2/3".
FaceCorner parse_corner(const std::string& word) {
    FaceCorner corner;
    auto number = [](std::string_view part) {
        int value = 0;
        // An empty or unreadable part leaves `value` at 0, which counts as absent.
        std::from_chars(part.data(), part.data() + part.size(), value);
        return value;
    };
    std::string_view rest = word;
    size_t slash = rest.find('/');
    corner.position = number(rest.substr(0, slash));
    if (slash == std::string_view::npos) return corner;
    rest.remove_prefix(slash + 1);
    slash = rest.find('/');
    // The middle number is skipped: "7//3" leaves "/3" here, which gives normal 3, while "7/2" has
    // no second slash and keeps 0.
    if (slash != std::string_view::npos) corner.normal = number(rest.substr(slash + 1));
    return corner;
}

// The 0-based index an OBJ index stands for among `count` items, if there is such an item.
std::optional<size_t> resolve(int index, size_t count) {
    // With 8 items, 1 gives 0 and -1 gives 7, while 9 and -9 fall outside.
    long long i = index > 0 ? index - 1LL : static_cast<long long>(count) + index;
    if (index == 0 || i < 0 || i >= static_cast<long long>(count)) return std::nullopt;
    return static_cast<size_t>(i);
}

}  // namespace

TriangleModel parse_obj(std::string_view text, int* bad_faces) {
    std::vector<glm::vec3> positions, normals;
    TriangleModel model;
    int bad = 0;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v" || kind == "vn") {
            glm::vec3 value(0.0f);
            words >> value.x >> value.y >> value.z;
            (kind == "v" ? positions : normals).push_back(value);
            continue;
        }
        if (kind != "f") continue;
        std::vector<ModelVertex> corners;
        bool complete = true, has_normals = true;
        for (std::string word; words >> word;) {
            FaceCorner corner = parse_corner(word);
            auto p = resolve(corner.position, positions.size());
            if (!p) {
                complete = false;
                break;
            }
            ModelVertex vertex{positions[*p]};
            auto n = corner.normal ? resolve(corner.normal, normals.size()) : std::nullopt;
            if (n) vertex.normal = normals[*n];
            // One corner without a usable normal gives the whole face a flat one; unlike a bad
            // position, it does not drop the face.
            has_normals = has_normals && n.has_value();
            corners.push_back(vertex);
        }
        if (!complete || corners.size() < 3) {
            ++bad;
            continue;
        }
        // Fans out from the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4, which suits
        // convex faces.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            ModelVertex triangle[3] = {corners[0], corners[i], corners[i + 1]};
            if (!has_normals) {
                glm::vec3 face = glm::cross(triangle[1].position - triangle[0].position,
                                            triangle[2].position - triangle[0].position);
                float length = glm::length(face);
                // A face with no area has a zero cross product, and dividing by its length would
                // give NaN.
                for (auto& v : triangle) v.normal = length > 0.0f ? face / length : glm::vec3(0.0f, 1.0f, 0.0f);
            }
            model.vertices.insert(model.vertices.end(), triangle, triangle + 3);
        }
    }
    if (bad_faces) *bad_faces = bad;
    return model;
}

TriangleModel unit_box() {
    TriangleModel model;
    // Each face: its outward normal and two axes spanning it, chosen so corners wind the same way.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& face : faces) {
        // For the +x face c is (0.5, 0, 0) and y and z run from -0.5 to 0.5, so the box has side 1
        // around the origin. In each row u cross v points along n; swapping the two axes would
        // reverse that face's winding.
        glm::vec3 n = face[0], u = face[1] * 0.5f, v = face[2] * 0.5f, c = n * 0.5f;
        glm::vec3 corner[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
        for (int i : {0, 1, 2, 0, 2, 3}) model.vertices.push_back({corner[i], n});
    }
    return model;
}

}  // namespace soma
