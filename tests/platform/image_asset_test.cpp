// Images: PNGs under assets/images/ decode to RGBA once and are shared; a bad file or a path
// outside assets/ is an AssetError; a Ref knows whether its image still exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets.hpp"
#include "platform/ref.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

TEST(ImageAssetTest, APngDecodesToRgbaAndIsLoadedOnce) {
    AssetStore store(fs::path(SOMA_SOURCE_DIR) / "assets");
    auto heart = store.image("images/grid/heart.png");
    EXPECT_EQ(heart->path, "images/grid/heart.png");
    EXPECT_EQ(heart->width, 120);
    EXPECT_EQ(heart->height, 120);
    // Four bytes for each pixel, one per channel: 120 x 120 x 4 = 57600.
    ASSERT_EQ(heart->rgba().size(), 120u * 120u * 4u);
    // Index 3 is the alpha byte of the first pixel, the top left corner.
    EXPECT_EQ(heart->rgba()[3], 0) << "the rounded corner is transparent";
    // Pixels lie row by row, so row 60, column 60 starts at (60 x 120 + 60) x 4 = 29040, and its
    // alpha is the byte at 29043.
    size_t centre = (60 * 120 + 60) * 4;
    EXPECT_EQ(heart->rgba()[centre + 3], 255);
    // Compares the pointers, not the pixels: the second request has to return the very same image.
    EXPECT_EQ(store.image("images/grid/heart.png"), heart);
    // A picture that is not square would show width and height being swapped, which the heart
    // cannot.
    auto quit = store.image("images/grid/quit.png");
    EXPECT_EQ(quit->width, 200);
    EXPECT_EQ(quit->height, 80);
}

// The signature and header chunk of a shipped PNG, with no pixel data after them.
std::string png_header_of(const char* path) {
    std::ifstream in(fs::path(SOMA_SOURCE_DIR) / "assets" / path, std::ios::binary);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk: 4 for the length, 4 for
    // the type, 13 of data and 4 for the checksum.
    std::string bytes(33, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

TEST(ImageAssetTest, PixelsThatDoNotDecodeFailWhenDrawnOrAtOnceForAChecker) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("soma-images-body-" + std::to_string(::getpid()));
    fs::create_directories(root / "images");
    std::ofstream(root / "images" / "cut.png", std::ios::binary) << png_header_of("images/grid/heart.png") << "no pixels here";

    AssetStore player(root);
    auto cut = player.image("images/cut.png");
    EXPECT_EQ(cut->width, 120) << "the size comes from the header";
    // By default image() succeeds on the header alone, and damaged pixels show up only here, as an
    // empty buffer with the reason in decode_error().
    EXPECT_TRUE(cut->rgba().empty());
    EXPECT_NE(cut->decode_error().find("image 'images/cut.png' could not be decoded"), std::string::npos) << cut->decode_error();

    // In this mode the pixels are decoded inside image(), so the same file throws at once.
    AssetStore checker(root, ImageDecoding::WhenLoaded);
    try {
        checker.image("images/cut.png");
        ADD_FAILURE() << "a damaged image loaded for the checker";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("image 'images/cut.png' could not be decoded"), std::string::npos) << error.what();
    }
    fs::remove_all(root);
}

TEST(ImageAssetTest, BadFilesAndPathsAreAssetErrorsNamingThePath) {
    fs::path root = fs::temp_directory_path() / ("soma-images-" + std::to_string(::getpid()));
    fs::create_directories(root / "images");
    std::ofstream(root / "images" / "broken.png") << "\x89PNG\r\n\x1a\n then nothing sensible";
    // A real header that claims 5000 x 5000 pixels: 100 MB once decoded.
    std::string huge = png_header_of("images/grid/heart.png");
    // Bytes 16 to 23 of a PNG hold width and height, four bytes each with the highest first;
    // 0x1388 is 5000. The explicit length of 8 is needed because the literal starts with a zero
    // byte and would otherwise be read as empty.
    huge.replace(16, 8, std::string("\0\0\x13\x88\0\0\x13\x88", 8));
    std::ofstream(root / "images" / "huge.png", std::ios::binary) << huge;
    AssetStore store(root);
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"images/broken.png", "image 'images/broken.png' could not be decoded"},
        {"images/huge.png", "image 'images/huge.png' is 5000 x 5000 pixels; at most 4096 on a side"},
        {"images/missing.png", "asset 'images/missing.png' not found"},
        {"../images/broken.png", "leaves assets/"},
        {"/etc/passwd", "must be relative to assets/"},
    };
    for (const auto& c : cases) {
        try {
            store.image(c.path);
            // Reached only when no exception came. It records the failure without leaving the
            // loop, so the other cases and the clean-up still run.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    fs::remove_all(root);
}

TEST(ImageAssetTest, ARefKnowsWhetherItsImageStillExists) {
    Ref<ImageAsset> unassigned;
    auto image = std::make_shared<ImageAsset>();
    Ref<ImageAsset> assigned(image);
    EXPECT_FALSE(alive(unassigned));
    EXPECT_TRUE(alive(assigned));
    // This was the only owner, so the image is destroyed although the Ref still points to it: a
    // Ref does not keep its image alive.
    image.reset();
    EXPECT_FALSE(alive(assigned));
    EXPECT_TRUE(assigned.dead());
    EXPECT_EQ(assigned.lock(), nullptr);
}

}  // namespace
}  // namespace soma
