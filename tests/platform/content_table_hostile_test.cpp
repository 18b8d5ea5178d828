// String tables and the settings file under hostile files: each is refused with the file and
// its fault, never read without end, never parsed past a NUL byte or too deep.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ads/share_settings.hpp"
#include "platform/content_table.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

// A hostile file: its name without extension, how to create it at a path, and a part of the
// message expected when it is refused.
struct Planted {
    const char* name;
    std::function<void(const fs::path&)> plant;
    const char* fault;
};

const std::vector<Planted>& hostile_files() {
    // The NUL case passes its length of 11 (2 + 1 + 8 characters) explicitly; without it the
    // string would end at the NUL and leave a valid empty object. The huge file is 5 << 20 bytes,
    // that is 5 MiB of spaces.
    static const std::vector<Planted> files = {
        {"deep", [](const fs::path& p) { std::ofstream(p) << std::string(30000, '[') ; }, "nested deeper than 64 levels"},
        {"nul", [](const fs::path& p) { std::ofstream(p) << std::string("{}\0{\"a\": 1}", 11); }, "not valid JSON: a NUL byte"},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "is not a regular file but a pipe (FIFO)"},
        {"zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file but a device"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is not a regular file but a folder"},
        {"huge", [](const fs::path& p) { std::ofstream(p) << std::string(5 << 20, ' '); }, "is larger than the limit"},
    };
    return files;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate folders.
        folder = fs::temp_directory_path() / ("soma-hostile-files-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the link to /dev/zero
    // goes and the device stays.
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(HostileFiles, AStringTableIsRefusedWithItsFileAndFault) {
    // All six stand in one folder under a .json name, so a single load has to get past each of
    // them and still reach good.json.
    for (const auto& file : hostile_files()) file.plant(folder / (std::string(file.name) + ".json"));
    std::ofstream(folder / "good.json") << R"({"home.title": "Soma"})";
    ContentTable table;
    table.load_folder(folder);  // returns: a FIFO or device is never opened for a blocking read
    EXPECT_EQ(table.find("home.title"), "Soma") << "the good table still loads";
    // What is not a regular file is not a table and is passed over; the rest is refused.
    const std::vector<Planted> refused = {{"deep", {}, "nested deeper than 64 levels"},
                                          {"nul", {}, "not valid JSON: a NUL byte"},
                                          {"huge", {}, "is larger than"}};
    // Six files are planted, but the pipe, the device link and the folder are passed over, which
    // leaves three problems. The exact count catches one that is reported after all.
    ASSERT_EQ(table.problems().size(), refused.size());
    for (const auto& file : refused) {
        std::string expected = (folder / (std::string(file.name) + ".json")).string() + ": ";
        bool found = false;
        // Searches the whole list, so the order of the problems does not matter. One entry must
        // both start with the file's full path and contain its fault.
        for (const auto& problem : table.problems())
            found = found || (problem.starts_with(expected) && problem.find(file.fault) != std::string::npos);
        EXPECT_TRUE(found) << file.name;
    }
}

TEST_F(HostileFiles, TheSettingsFileIsRefusedWithItsFault) {
    for (const auto& file : hostile_files()) {
        fs::path path = folder / (std::string(file.name) + ".json");
        file.plant(path);
        try {
            // Here the path is named directly instead of found in a folder, so files that are not
            // regular are refused with an error too, and all six cases must throw.
            read_share_settings(path);
            ADD_FAILURE() << file.name << " was read";
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string() + ": "), std::string::npos) << error.what();
            // Checked apart from the path, so the message may hold further words between or around
            // the two.
            EXPECT_NE(std::string(error.what()).find(file.fault), std::string::npos) << file.name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace soma
