/*
 * Loads a binary glTF file into a Model of named parts and throws AssetError when the file breaks
 * a limit or a rule. load_model reads the bytes under a size limit, bounds the JSON nesting, lets
 * tinygltf parse the rest without file access, and hands the result to Reader. Reader walks the
 * node tree, turns each node with triangles into one part in the engine's mirrored space, and
 * finishes the model once the parts are complete. A fault ends the load by exception, so a
 * half-built model is not returned.
 */
#include "platform/model_loader.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/assets.hpp"
#include "platform/gltf.hpp"
#include "platform/json_text.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

// A model file is one self-contained .glb: it may not reach other files, and carries no images.
bool no_file_exists(const std::string&, void*) { return false; }
std::string same_path(const std::string& path, void*) { return path; }
// Returning false makes the read fail, and the text added to err says why; load_model puts the
// library's error text into its AssetError.
bool no_file_read(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to another file (" + path + "); a model must be one .glb\n";
    return false;
}
bool no_file_write(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
// Returning true reports the image as handled, so a file with embedded images still loads; false
// would make the library reject the file.
bool no_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;  // images are not read: parts are drawn in the scene's colours
}

// Turns one parsed document into a Model. It keeps only references to the path, the document and
// the limits, so these must outlive it; the Model it returns has its own copies of the geometry.
class Reader {
public:
    Reader(const fs::path& file, const tinygltf::Model& gltf, const ModelLimits& limits)
        : file_(file), gltf_(gltf), limits_(limits) {}

    Model read() {
        Model model;
        std::vector<int> roots;
        if (!gltf_.scenes.empty()) {
            // defaultScene is -1 when the file names none, and the first scene is then used.
            std::size_t scene = gltf_.defaultScene >= 0 ? static_cast<std::size_t>(gltf_.defaultScene) : 0;
            if (scene >= gltf_.scenes.size()) fail("scene", "the default scene does not exist");
            roots = gltf_.scenes[scene].nodes;
        } else {
            for (std::size_t i = 0; i < gltf_.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
        }
        // glTF is right-handed (+x is the model's left as it faces +z); the engine's space is
        // left-handed with x to the right, so x is mirrored.
        glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
        // The mirror goes in as the parent of each root, so every world matrix below includes it:
        // in an unmoved node the point (1, 2, 3) ends at (-1, 2, 3).
        for (int node : roots) visit(model, node, mirror, 0);
        if (model.parts.empty()) fail("nodes", "no node has a mesh of triangles");
        // Runs last because the hierarchy covers the triangles of all parts and refers to them by
        // index.
        model.finish();
        return model;
    }

private:
    [[noreturn]] void fail(const std::string& place, const std::string& what) const {
        throw AssetError(file_.string() + ": " + place + ": " + what);
    }

    // Walks depth first and hands each node's world matrix down to its children. Roots have depth
    // 0, so with a limit of 2 a node at depth 2 passes and one at depth 3 fails. The limit also
    // ends the recursion when a node lists one of its ancestors as a child.
    void visit(Model& model, int index, const glm::mat4& parent, int depth) {
        std::string place = "nodes[" + std::to_string(index) + "]";
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.nodes.size()) fail(place, "no such node");
        if (depth > limits_.max_node_depth) fail(place, "nodes nested deeper than " + std::to_string(limits_.max_node_depth));
        const tinygltf::Node& node = gltf_.nodes[static_cast<std::size_t>(index)];
        glm::mat4 world = parent * local_matrix(node, place);
        if (node.mesh >= 0) add_part(model, node, world, place);
        for (int child : node.children) visit(model, child, world, depth + 1);
    }

    // A full matrix takes precedence over separate translation, rotation and scale; a node with
    // none of them gets the identity. glTF and glm both store matrices by column, so the 16
    // numbers are copied in order.
    glm::mat4 local_matrix(const tinygltf::Node& node, const std::string& place) const {
        if (node.matrix.size() == 16) {
            glm::mat4 m;
            for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
            return m;
        }
        if (!node.matrix.empty()) fail(place + "/matrix", "needs 16 numbers");
        // Each step multiplies on the right, so a point is scaled first, then rotated, then moved:
        // with scale 2 and translation (1, 0, 0), the point (3, 0, 0) goes to 6 and then to 7 in
        // x.
        glm::mat4 m(1.0f);
        if (node.translation.size() == 3)
            m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
        // glTF writes a quaternion as x, y, z, w, while this glm constructor takes w first.
        if (node.rotation.size() == 4)
            m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                          static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
        if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
        return m;
    }

    // Joins all triangle primitives of the node's mesh into one part. The node checks come before
    // the primitives are looked at, so even a node whose mesh holds only lines needs a name. The
    // part joins the model at the very end, after its geometry has passed the checks.
    void add_part(Model& model, const tinygltf::Node& node, const glm::mat4& world, const std::string& place) {
        if (node.name.empty()) fail(place, "a part's node needs a name");
        // Model::find returns the first match, so a second part of the same name could not be
        // reached by name.
        if (model.find(node.name)) fail(place, "a second part named '" + node.name + "'");
        if (model.parts.size() >= limits_.max_parts) fail(place, "more than " + std::to_string(limits_.max_parts) + " parts");
        if (static_cast<std::size_t>(node.mesh) >= gltf_.meshes.size()) fail(place + "/mesh", "no such mesh");
        ModelPart part;
        part.name = node.name;
        // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1,
        // 1) the normal (1, 1, 0) becomes (0.5, 1, 0) and the surface direction (1, -1, 0) becomes
        // (2, -1, 0); their dot product is still 0.
        glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(world)));
        const tinygltf::Mesh& mesh = gltf_.meshes[static_cast<std::size_t>(node.mesh)];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            std::string at = "meshes[" + std::to_string(node.mesh) + "]/primitives[" + std::to_string(p) + "]";
            const tinygltf::Primitive& primitive = mesh.primitives[p];
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;  // points and lines are not surfaces
            auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end()) fail(at, "triangles without POSITION");
            // Taken before this primitive's positions are appended: if the part already holds 4
            // positions, the primitive's index 2 becomes 6.
            auto base = static_cast<std::uint32_t>(part.positions.size());
            std::vector<glm::vec3> positions = vectors(position->second, at + "/POSITION");
            std::vector<glm::vec3> normals;
            if (auto normal = primitive.attributes.find("NORMAL"); normal != primitive.attributes.end()) {
                normals = vectors(normal->second, at + "/NORMAL");
                if (normals.size() != positions.size()) fail(at + "/NORMAL", "not one normal a position");
            }
            std::vector<std::uint32_t> indices = primitive.indices >= 0 ? index_list(primitive.indices, at + "/indices")
                                                                        : sequence(positions.size());
            if (indices.size() % 3 != 0) fail(at + "/indices", "not a whole number of triangles");
            // Must come before face_normals and Model::finish, which use the indices without a
            // check of their own.
            for (std::uint32_t i : indices)
                if (i >= positions.size()) fail(at + "/indices", "an index past the last position");
            // The current part is not in the model yet, so its triangles are added separately.
            // With a limit of 100, 60 in earlier parts, 30 in this one and 10 more pass, while 11
            // more fail.
            if (model.triangle_count() + part.triangle_count() + indices.size() / 3 > limits_.max_triangles)
                fail(at, "more than " + std::to_string(limits_.max_triangles) + " triangles in the model");
            for (glm::vec3 v : positions) part.positions.push_back(glm::vec3(world * glm::vec4(v, 1.0f)));
            // Uses the file's own positions and corner order, not the mirrored ones, so that
            // normals made here and normals read from the file go through the same normal_matrix
            // below. Mirrored positions with the old corner order would give normals pointing the
            // wrong way.
            if (normals.empty()) normals = face_normals(positions, indices);
            for (glm::vec3 n : normals) {
                glm::vec3 turned = normal_matrix * n;
                float length = glm::length(turned);
                // A position that no triangle uses, or whose face normals cancel out, has no
                // direction to scale to unit length, so it gets straight up instead of a division
                // by zero.
                part.normals.push_back(length > 1e-12f ? turned / length : glm::vec3(0.0f, 1.0f, 0.0f));
            }
            // The mirror turns each triangle inside out; swapping two corners turns it back.
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                // With base 4, the corners 0, 1, 2 are stored as 4, 6, 5.
                part.indices.push_back(base + indices[i]);
                part.indices.push_back(base + indices[i + 2]);
                part.indices.push_back(base + indices[i + 1]);
            }
        }
        if (part.indices.empty()) return;  // a mesh of lines or points names no part
        // Indices exist here and each was checked against the positions, so there is at least one
        // position for anchor to start from.
        part.anchor = anchor(node, world, part, place);
        model.parts.push_back(std::move(part));
    }

    // An anchor given in the node's extras is in the node's own space and so goes through the
    // world matrix, mirror included: (0.1, 0, 0) in an unmoved node becomes (-0.1, 0, 0). Without
    // one, the centre of the part's bounds is used.
    glm::vec3 anchor(const tinygltf::Node& node, const glm::mat4& world, const ModelPart& part, const std::string& place) const {
        if (node.extras.IsObject() && node.extras.Has("anchor")) {
            const tinygltf::Value& value = node.extras.Get("anchor");
            if (!value.IsArray() || value.ArrayLen() != 3) fail(place + "/extras/anchor", "needs three numbers");
            glm::vec3 a;
            for (int i = 0; i < 3; ++i) {
                const tinygltf::Value& n = value.Get(i);
                if (!n.IsNumber()) fail(place + "/extras/anchor", "needs three numbers");
                a[i] = static_cast<float>(n.GetNumberAsDouble());
            }
            return glm::vec3(world * glm::vec4(a, 1.0f));
        }
        // The part's positions are already in model space, so no matrix is applied here. The
        // bounds are worked out locally because finish has not filled part.low and part.high yet.
        glm::vec3 low = part.positions.front(), high = low;
        for (glm::vec3 v : part.positions) {
            low = glm::min(low, v);
            high = glm::max(high, v);
        }
        return (low + high) * 0.5f;
    }

    // The bytes an accessor covers, checked to lie inside its buffer: tinygltf does not check.
    const unsigned char* span(const tinygltf::Accessor& accessor, std::size_t element, std::size_t& stride, const std::string& at) const {
        // A sparse accessor keeps replacement values elsewhere, so reading only its plain data
        // would give wrong numbers.
        if (accessor.sparse.isSparse) fail(at, "sparse accessors are not read");
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= gltf_.bufferViews.size())
            fail(at, "no buffer view");
        const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= gltf_.buffers.size()) fail(at, "no buffer");
        const std::vector<unsigned char>& data = gltf_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // A byteStride of 0 means the elements are tightly packed. Positions interleaved with
        // normals have a stride of 24 with an element of 12.
        stride = view.byteStride ? view.byteStride : element;
        if (stride < element) fail(at, "a stride shorter than an element");
        std::size_t count = accessor.count;
        // Leaves before count - 1 can wrap around; callers make no pass through their loops for a
        // count of 0 and do not read through the null pointer.
        if (count == 0) return nullptr;
        // The last element needs no padding after it: 3 elements of 12 bytes at stride 24 and
        // offset 0 need 2 * 24 + 12 = 60 bytes, not 72.
        std::size_t needed = accessor.byteOffset + (count - 1) * stride + element;
        // The view's offset is compared before it is subtracted, so data.size() - view.byteOffset
        // cannot wrap below zero.
        if (count > data.size() || view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset ||
            needed > view.byteLength)
            fail(at, "reaches past the end of its buffer");
        return data.data() + view.byteOffset + accessor.byteOffset;
    }

    std::vector<glm::vec3> vectors(int index, const std::string& at) const {
        const tinygltf::Accessor& accessor = accessor_at(index, at);
        if (accessor.type != TINYGLTF_TYPE_VEC3 || accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            fail(at, "needs three floats an element");
        std::size_t stride = 0;
        const unsigned char* bytes = span(accessor, 12, stride, at);
        // Allocated only after span has compared the count with the buffer's size, so a false
        // count in the file fails there before it can ask for a huge vector.
        std::vector<glm::vec3> out(accessor.count);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Copied byte by byte because the file's data need not be aligned for floats.
            std::memcpy(&out[i], bytes + i * stride, 12);
            // A NaN or infinity would spread into the bounds, the normals and the hierarchy, so it
            // is refused at the source.
            if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y) || !std::isfinite(out[i].z)) fail(at, "a number that is not finite");
        }
        return out;
    }

    std::vector<std::uint32_t> index_list(int index, const std::string& at) const {
        const tinygltf::Accessor& accessor = accessor_at(index, at);
        // Size 0 marks a component type that cannot hold an index, such as a float or a signed
        // integer; the next check refuses it.
        std::size_t size = accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                           : accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                           : accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                              : 0;
        if (accessor.type != TINYGLTF_TYPE_SCALAR || size == 0) fail(at, "indices need unsigned integers");
        std::size_t stride = 0;
        const unsigned char* bytes = span(accessor, size, stride, at);
        std::vector<std::uint32_t> out(accessor.count);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Starts at zero because a one- or two-byte index fills only the low bytes: the bytes
            // 2C 01 become 300.
            std::uint32_t value = 0;
            std::memcpy(&value, bytes + i * stride, size);  // little-endian, as the format is
            out[i] = value;
        }
        return out;
    }

    const tinygltf::Accessor& accessor_at(int index, const std::string& at) const {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.accessors.size()) fail(at, "no such accessor");
        return gltf_.accessors[static_cast<std::size_t>(index)];
    }

    // Stands in for missing indices: 6 positions give 0 to 5, two triangles in file order. A count
    // that is not a multiple of three is refused by add_part.
    static std::vector<std::uint32_t> sequence(std::size_t count) {
        std::vector<std::uint32_t> out(count);
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint32_t>(i);
        return out;
    }

    // Area-weighted normals where a file gives none.
    static std::vector<glm::vec3> face_normals(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices) {
        std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
            // The cross product is twice the triangle's area long, so larger faces weigh more: a
            // right triangle with legs 2 and 3 adds a vector of length 6, one with legs 1 and 1 a
            // vector of length 1. The sums are left unscaled because add_part brings them to unit
            // length.
            glm::vec3 n = glm::cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
        }
        return normals;
    }

    const fs::path& file_;
    const tinygltf::Model& gltf_;
    const ModelLimits& limits_;
};

// Compares the size with the limit before allocating, so an oversized file costs no memory; a file
// of exactly limit bytes passes. If the file cannot be opened or has shrunk since it was measured,
// the read comes up short and throws.
std::vector<unsigned char> read_bounded(const fs::path& file, std::size_t limit) {
    std::error_code error;
    auto status = fs::status(file, error);
    if (error || !fs::exists(status)) throw AssetError(file.string() + ": no such file");
    if (!fs::is_regular_file(status)) throw AssetError(file.string() + ": not a regular file");
    auto size = fs::file_size(file, error);
    if (error) throw AssetError(file.string() + ": cannot be read");
    if (size > limit) throw AssetError(file.string() + ": larger than " + std::to_string(limit) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw AssetError(file.string() + ": cannot be read");
    return bytes;
}

}  // namespace

Model load_model(const fs::path& file, const ModelLimits& limits) {
    std::vector<unsigned char> bytes = read_bounded(file, limits.max_file_bytes);
    // The glTF library copies the JSON chunk into its own values recursively: bound its
    // nesting first (the chunk's length is at byte 12, its text from byte 20).
    if (bytes.size() >= 20) {
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + 12, sizeof length);
        // The length comes from the file and may claim too much, so it is cut to the bytes
        // present: in a file of 100 bytes a length of 500 gives 80. Files under 20 bytes skip this
        // check and go straight to the library.
        std::string_view text(reinterpret_cast<const char*>(bytes.data()) + 20, std::min<std::size_t>(length, bytes.size() - 20));
        if (json_too_deep_at(text) != std::string_view::npos)
            throw AssetError(file.string() + ": its JSON is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    tinygltf::TinyGLTF loader;
    // Must be set before the load, because the library would otherwise use its own functions to
    // open files the document refers to.
    loader.SetFsCallbacks({&no_file_exists, &same_path, &no_file_read, &no_file_write, nullptr});
    loader.SetImageLoader(&no_image, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()), ""))
        throw AssetError(file.string() + ": not a readable binary glTF file: " + (error.empty() ? "no reason given" : error));
    // gltf is a local that the Reader only refers to, so the whole model is read before this
    // function returns.
    return Reader(file, gltf, limits).read();
}

}  // namespace soma
