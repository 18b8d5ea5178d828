// Models made of named parts: reading .glb files, and the hierarchy's answers against every triangle's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/assets.hpp"
#include "platform/model.hpp"
#include "platform/model_loader.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

const fs::path kBlocks = fs::path(SOMA_TEST_FIXTURES) / "models" / "blocks.glb";
const fs::path kAssets = fs::path(SOMA_SOURCE_DIR) / "assets";

// Reads the file byte for byte; one that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id in the name keeps test runs going on at the same time apart. The destructor
// deletes the folder with its contents, also when a failed ASSERT leaves the test early.
class TempFolder {
public:
    TempFolder() : path_(fs::temp_directory_path() / ("soma-model-" + std::to_string(::getpid()))) { fs::create_directories(path_); }
    ~TempFolder() { fs::remove_all(path_); }
    fs::path write(const std::string& name, const std::vector<unsigned char>& data) const {
        // The stream is a temporary that closes at the end of this statement, so the data is in
        // the file before the path is handed out.
        std::ofstream(path_ / name, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return path_ / name;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(ModelLoader, ReadsNamedPartsMirroredIntoTheEnginesSpace) {
    Model model = load_model(kBlocks);
    ASSERT_EQ(model.parts.size(), 3u);
    const ModelPart* front = model.find("front");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(model.part_index("side"), 2);
    EXPECT_EQ(model.find("missing"), nullptr);
    // The file's +x (the model's own left) becomes the engine's -x; z is kept.
    EXPECT_NEAR(front->low.x, -1.0f, 1e-3f);
    EXPECT_NEAR(front->high.x, 0.0f, 1e-3f);
    EXPECT_NEAR(front->high.z, 0.7f, 1e-3f);
    EXPECT_GT(model.find("side")->low.x, 0.6f);
    // The anchor lies on the part's front face, and every normal is a unit vector.
    EXPECT_NEAR(front->anchor.z, 0.7f, 0.02f);
    for (const auto& part : model.parts) {
        EXPECT_EQ(part.normals.size(), part.positions.size());
        for (auto n : part.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
    }
}

TEST(ModelLoader, TrianglesStillFaceOutAfterTheMirror) {
    Model model = load_model(kBlocks);
    // On a closed outward surface the triangles' normals agree with the vertex normals.
    const ModelPart& part = *model.find("front");
    // Counts instead of an EXPECT for each triangle, so a wholly inverted model gives one failure
    // line instead of thousands.
    int agree = 0, total = 0;
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        glm::vec3 a = part.positions[part.indices[i]], b = part.positions[part.indices[i + 1]], c = part.positions[part.indices[i + 2]];
        // The cross product takes its direction from the order of the corners. Mirroring one axis
        // turns that order round, so the loader has to reverse each triangle as well; otherwise
        // the faces would point inwards and agree would stay near 0.
        glm::vec3 face = glm::cross(b - a, c - a);
        // A triangle with almost no area has no usable direction, so it is left out of both
        // counts.
        if (glm::length(face) < 1e-9f) continue;
        ++total;
        if (glm::dot(face, part.normals[part.indices[i]]) > 0) ++agree;
    }
    EXPECT_EQ(agree, total);
}

TEST(ModelLoader, RefusesBadFilesNamingThem) {
    TempFolder folder;
    std::vector<unsigned char> good = bytes_of(kBlocks);
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> garbage(200, 'x');
    std::vector<unsigned char> lying = good;  // the BIN chunk claims more than the file holds
    // Byte 8 is the lowest byte of the total length in the binary glTF header, after the four-byte
    // magic and the four-byte version.
    lying[8] = 0xff;
    struct Case {
        std::string name;
        fs::path file;
        // An empty initialiser keeps the default limits. The limit cases each tighten one value,
        // so the otherwise good blocks file is refused for that reason alone.
        ModelLimits limits;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"missing", folder.path() / "none.glb", {}, "no such file"},
        {"folder", folder.path(), {}, "not a regular file"},
        {"cut short", folder.write("cut.glb", cut), {}, "not a readable binary glTF"},
        {"not glTF", folder.write("garbage.glb", garbage), {}, "not a readable binary glTF"},
        {"too large", kBlocks, {.max_file_bytes = 1000}, "larger than 1000 bytes"},
        {"too many parts", kBlocks, {.max_parts = 2}, "more than 2 parts"},
        {"too many triangles", kBlocks, {.max_triangles = 10}, "more than 10 triangles"},
        {"lying length", folder.write("lying.glb", lying), {}, "blocks"},
    };
    for (const auto& c : cases) {
        if (c.name == "lying length") continue;  // checked below: it must not crash, whatever it says
        try {
            load_model(c.file, c.limits);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": read without complaint";
        } catch (const AssetError& error) {
            std::string what = error.what();
            // The message has to name the file as well as the problem. An exception of another
            // type is not caught here and fails the test.
            EXPECT_NE(what.find(c.file.string()), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << c.name << ": " << what;
        }
    }
    // Loading and throwing AssetError are both accepted; a crash or another exception is not. The
    // file was written when the table of cases was built and lasts as long as folder does.
    try {
        load_model(folder.path() / "lying.glb");
    } catch (const AssetError&) {
    }
}

TEST(AssetStoreModels, ReadsOnceAndRemembersAFailure) {
    AssetStore store(kAssets);
    auto heart = store.model("models/heart.glb");
    // The returned pointers are compared, so equality means the second request got the same loaded
    // model and not a fresh copy.
    EXPECT_EQ(heart, store.model("models/heart.glb"));
    EXPECT_EQ(heart->path, "models/heart.glb");
    EXPECT_THROW(store.model("models/nothing.glb"), AssetError);
    // The repeated request must throw again; a remembered failure may not come back as a null or
    // empty model.
    EXPECT_THROW(store.model("models/nothing.glb"), AssetError);
    // This path leads back to a file that exists inside the assets folder, and is refused all the
    // same because it climbs out with "..".
    EXPECT_THROW(store.model("../assets/models/heart.glb"), AssetError);
    EXPECT_THROW(store.model("models/heart.obj"), AssetError);  // a mesh file without parts
    // Vessels carry their own colours (arteries red, veins blue); chambers take the scene's.
    ASSERT_TRUE(heart->find("aorta")->color);
    EXPECT_GT(heart->find("aorta")->color->r, heart->find("aorta")->color->b);
    ASSERT_TRUE(heart->find("superior_vena_cava")->color);
    EXPECT_GT(heart->find("superior_vena_cava")->color->b, heart->find("superior_vena_cava")->color->r);
    EXPECT_FALSE(heart->find("left_ventricle")->color);
}

TEST(ModelPick, HitsTheNearestPartAlongARay) {
    Model model = load_model(kBlocks);
    struct Case {
        glm::vec3 origin, direction;
        std::string part;  // "" for a miss
    };
    // Engine space: "front" spans x -1..0 at z 0.3..0.7, "behind" x -1.1..0.1 at z -0.7..-0.3, "side" x 0.7..1.3.
    const std::vector<Case> cases = {
        {{-0.5f, 0.0f, 5.0f}, {0, 0, -1}, "front"},    // from the front: the front block hides the one behind
        {{-0.5f, 0.0f, -5.0f}, {0, 0, 1}, "behind"},   // from the back
        {{-1.05f, 0.0f, 5.0f}, {0, 0, -1}, "behind"},  // past the front block's edge
        {{1.0f, 0.0f, 5.0f}, {0, 0, -1}, "side"},
        {{3.0f, 3.0f, 5.0f}, {0, 0, -1}, ""},
        {{-0.5f, 0.0f, 5.0f}, {0, 0, 1}, ""},          // pointing away
    };
    for (const auto& c : cases) {
        // The result is optional; when present, it holds the index of the part in model.parts and
        // the ray parameter t.
        auto hit = ray_hit(model, c.origin, c.direction);
        if (c.part.empty()) {
            EXPECT_FALSE(hit) << "expected a miss from " << c.origin.x << "," << c.origin.y << "," << c.origin.z;
            // A miss has no part to compare, and the lines below would dereference an empty
            // result.
            continue;
        }
        ASSERT_TRUE(hit) << c.part;
        EXPECT_EQ(model.parts[static_cast<std::size_t>(hit->part)].name, c.part);
    }
    // The ray's bounds are kept: stopping short of the front block misses it.
    EXPECT_FALSE(ray_hit(model, {-0.5f, 0.0f, 5.0f}, {0, 0, -1}, 0.0f, 4.0f));
}

TEST(ModelPick, HierarchyAgreesWithEveryTriangleOnEveryModel) {
    AssetStore store(kAssets);
    // The fixed seed repeats the same rays on each run with a given standard library, so a ray
    // number in a failure message can be looked up again.
    std::mt19937 random(12345);
    for (const char* name : {"body", "digestive", "heart", "lungs", "nervous", "skeleton", "muscles", "circulation", "kidneys", "reproductive"}) {
        auto model = store.model(std::string("models/") + name + ".glb");
        // The start points reach 0.2 past the model's bounds, so rays near and outside its outline
        // are compared too.
        std::uniform_real_distribution<float> x(model->low.x - 0.2f, model->high.x + 0.2f), y(model->low.y - 0.2f, model->high.y + 0.2f);
        std::uniform_real_distribution<float> turn(-0.4f, 0.4f);
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            // The sideways parts stay within 0.4 * 0.2 = 0.08 of zero, so the rays run almost
            // straight down -z. The direction is not normalised, but both functions get the same
            // vector, so their t values can be compared.
            glm::vec3 origin(x(random), y(random), 10.0f), direction(turn(random) * 0.2f, turn(random) * 0.2f, -1.0f);
            auto fast = ray_hit(*model, origin, direction), slow = ray_hit_every_triangle(*model, origin, direction);
            // Must stop the test on a mismatch: once both agree, checking fast alone is enough
            // before both are dereferenced.
            ASSERT_EQ(fast.has_value(), slow.has_value()) << name << " ray " << i;
            if (!fast) continue;
            ++hits;
            EXPECT_EQ(fast->part, slow->part) << name << " ray " << i;
            EXPECT_FLOAT_EQ(fast->t, slow->t) << name << " ray " << i;
        }
        // Two functions that both miss also agree, so more than 40 of the 400 rays must hit for
        // the comparison to mean something.
        EXPECT_GT(hits, 40) << name << ": the rays should mostly meet the model";
    }
}

}  // namespace
}  // namespace soma
