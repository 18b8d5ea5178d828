// Safe file access: only regular files are read, never blocking and never past the size
// limit; writes never go through a planted link; stale temporaries go; a folder lock excludes.
#include "platform/safe_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace soma {
namespace {

namespace fs = std::filesystem;
using Status = FileRead::Status;

// Follows links, so the text alone cannot tell a file from a link to one. Binary mode keeps the
// bytes as they are, and a file that cannot be opened gives an empty string.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pid of a process that has exited and been reaped.
pid_t dead_pid() {
    pid_t child = ::fork();
    // _exit skips the exit handlers and the buffered output that the child copied from the test
    // process. The waitpid below matters too: an unreaped child still holds its pid and could pass
    // for a running process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("soma-safe-file-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

struct Planted {
    const char* name;
    std::function<void(const fs::path&)> plant;  // makes the entry at the given path
    Status status;
    const char* problem;
};

TEST_F(SafeFileTest, OnlyARegularFileWithinTheLimitIsReadAndNothingBlocks) {
    // A pipe without a writer blocks a plain open for reading and /dev/zero never ends, so a
    // careless reader would hang here rather than fail. The link to the device is judged by what
    // it points to. The limit is inclusive: with 100 passed below, 100 bytes are Ok and 101 are
    // TooLarge.
    const std::vector<Planted> cases = {
        {"regular", [](const fs::path& p) { std::ofstream(p) << "{}"; }, Status::Ok, ""},
        {"missing", [](const fs::path&) {}, Status::Missing, "does not exist"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, Status::NotRegular, "but a folder"},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, Status::NotRegular, "but a pipe"},
        {"link_to_device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Status::NotRegular, "but a device"},
        {"link_loop", [](const fs::path& p) { fs::create_symlink(p, p); }, Status::Unreadable, "loop of links"},
        {"too_large", [](const fs::path& p) { std::ofstream(p) << std::string(101, 'x'); }, Status::TooLarge, "limit of 100 bytes"},
        {"at_the_limit", [](const fs::path& p) { std::ofstream(p) << std::string(100, 'x'); }, Status::Ok, ""},
    };
    for (const auto& c : cases) {
        fs::path entry = folder / c.name;
        c.plant(entry);
        FileRead got = read_regular_file(entry, 100);
        EXPECT_EQ(got.status, c.status) << c.name << ": " << got.problem;
        EXPECT_NE(got.problem.find(c.problem), std::string::npos) << c.name << ": " << got.problem;
        // A refused file must not hand back part of its content, such as the first 100 of 101
        // bytes.
        if (!got.ok()) {
            EXPECT_TRUE(got.text.empty()) << c.name;
        }
    }
}

TEST_F(SafeFileTest, AWriteNeverGoesThroughALinkPlantedAtTheTemporaryOrTheFile) {
    const fs::path victim = folder / "victim";
    std::ofstream(victim) << "precious";
    const fs::path file = folder / "prefs.json";
    // Writing through this link, or through the one at the file itself, would put "new" into
    // victim.
    fs::create_symlink(victim, folder / (temporary_prefix(file) + std::to_string(::getpid())));
    fs::create_symlink(victim, file);

    EXPECT_EQ(write_file_atomically(file, "new"), "");
    EXPECT_EQ(read(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(file)) << "the link itself is replaced by the file";
    EXPECT_EQ(read(file), "new");
}

TEST_F(SafeFileTest, StaleTemporariesOfDeadWritersAreRemovedAndLiveOnesKept) {
    const fs::path file = folder / "prefs.json";
    const std::string prefix = (folder / temporary_prefix(file)).string();
    const fs::path dead = prefix + std::to_string(dead_pid());
    const fs::path dead_retry = prefix + std::to_string(dead_pid()) + ".3";
    const fs::path own = prefix + std::to_string(::getpid());
    const fs::path live = prefix + std::to_string(::getppid());
    const fs::path unrelated = prefix + "notes";
    for (const auto& p : {dead, dead_retry, own, live, unrelated}) std::ofstream(p) << "x";

    // The three are both dead writers' files, with or without a retry suffix such as ".3", and the
    // one carrying this process's own pid. The parent is still running and "notes" is no pid, so
    // those two stay.
    EXPECT_EQ(remove_stale_temporaries(file), 3);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(dead_retry));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST_F(SafeFileTest, AFolderLockExcludesASecondHolderUntilReleased) {
    {
        FolderLock first(folder, std::chrono::milliseconds(0));
        ASSERT_TRUE(first.locked()) << first.problem();
        // Both holders live in one process, so a lock owned by the process, such as a POSIX fcntl
        // record lock, would let the second one in. It gives up after its 20 ms wait.
        FolderLock second(folder, std::chrono::milliseconds(20));
        EXPECT_FALSE(second.locked());
        EXPECT_NE(second.problem().find("locked by another"), std::string::npos) << second.problem();
    }
    // The block's end destroyed both locks, so no wait is needed to get the folder again.
    EXPECT_TRUE(FolderLock(folder, std::chrono::milliseconds(0)).locked());
    FolderLock missing(folder / "none", std::chrono::milliseconds(0));
    EXPECT_FALSE(missing.locked());
    EXPECT_NE(missing.problem().find("cannot be opened"), std::string::npos) << missing.problem();
}

}  // namespace
}  // namespace soma
