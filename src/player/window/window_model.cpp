#include "player/window/window_model.hpp"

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
        std::from_chars(part.data(), part.data() + part.size(), value);
        return value;
    };
    std::string_view rest = word;
    size_t slash = rest.find('/');
    corner.position = number(rest.substr(0, slash));
    if (slash == std::string_view::npos) return corner;
    rest.remove_prefix(slash + 1);
    slash = rest.find('/');
    if (slash != std::string_view::npos) corner.normal = number(rest.substr(slash + 1));
    return corner;
}

// The 0-based index an OBJ index stands for among `count` items, if there is such an item.
std::optional<size_t> resolve(int index, size_t count) {
    long long i = index > 0 ? index - 1LL : static_cast<long long>(count) + index;
    if (index == 0 || i < 0 || i >= static_cast<long long>(count)) return std::nullopt;
    return static_cast<size_t>(i);
}

}  // namespace

TriangleModel parse_obj(std::string_view text, int* bad_faces) {
    std::vector<glm::vec3> positions, normals;
    TriangleModel model;
    // For corners without a normal in the file: which position each vertex came from, so it
    // can take the average of the faces around that position (a smooth surface).
    std::vector<std::optional<size_t>> smooth_at;
    std::vector<glm::vec3> face_sums;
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
        std::vector<std::optional<size_t>> corner_smooth;
        bool complete = true;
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
            corners.push_back(vertex);
            corner_smooth.push_back(n ? std::nullopt : p);
        }
        if (!complete || corners.size() < 3) {
            ++bad;
            continue;
        }
        face_sums.resize(positions.size(), glm::vec3(0.0f));
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            size_t picks[3] = {0, i, i + 1};
            // Twice the triangle's area along its normal: bigger faces weigh more.
            glm::vec3 face = glm::cross(corners[i].position - corners[0].position, corners[i + 1].position - corners[0].position);
            for (size_t pick : picks) {
                model.vertices.push_back(corners[pick]);
                smooth_at.push_back(corner_smooth[pick]);
                if (corner_smooth[pick]) face_sums[*corner_smooth[pick]] += face;
            }
        }
    }
    for (size_t i = 0; i < model.vertices.size(); ++i) {
        if (!smooth_at[i]) continue;
        glm::vec3 sum = face_sums[*smooth_at[i]];
        float length = glm::length(sum);
        model.vertices[i].normal = length > 0.0f ? sum / length : glm::vec3(0.0f, 1.0f, 0.0f);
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
        glm::vec3 n = face[0], u = face[1] * 0.5f, v = face[2] * 0.5f, c = n * 0.5f;
        glm::vec3 corner[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
        for (int i : {0, 1, 2, 0, 2, 3}) model.vertices.push_back({corner[i], n});
    }
    return model;
}

}  // namespace soma
