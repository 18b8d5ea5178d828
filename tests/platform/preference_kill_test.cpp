// The preference store under SIGKILL: a child process rewrites the file in a loop and is killed
// at random points, many times; after each kill the file must read cleanly, with the content of
// one complete write.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/log.hpp"
#include "platform/preference_store.hpp"

extern char** environ;

namespace soma {
namespace {

constexpr int kKeys = 40;
constexpr int kKills = 150;

pid_t spawn_writer(const std::filesystem::path& folder) {
    std::string program = SOMA_PREFS_WRITER, dir = folder.string(), keys = std::to_string(kKeys);
    char* argv[] = {program.data(), dir.data(), keys.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

// How long the writer takes to start and stop without writing (its usage message), the
// longest of a few runs: a sanitizer build starts many times slower, and kills sent before
// the writer is running would test nothing.
std::chrono::microseconds writer_start_time() {
    std::string program = SOMA_PREFS_WRITER;
    char* argv[] = {program.data(), nullptr};
    std::chrono::microseconds longest{0};
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = -1;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ) == 0) ::waitpid(pid, nullptr, 0);
        posix_spawn_file_actions_destroy(&quiet);
        longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    }
    return longest;
}

// Every complete write leaves k0..kj-1 at some generation g and kj..kN-1 at g-1 (absent is 0).
::testing::AssertionResult one_complete_write(const PreferenceStore& store, int& generation) {
    generation = store.get_int("k0").value_or(0);
    bool lower = false;
    for (int k = 0; k < kKeys; ++k) {
        int value = store.get_int("k" + std::to_string(k)).value_or(0);
        if (value == generation - 1) lower = true;
        else if (value != generation || lower)
            return ::testing::AssertionFailure() << "k" << k << " is " << value << " after k0 = " << generation;
    }
    return ::testing::AssertionSuccess();
}

TEST(PreferenceKillTest, AWriteKilledAtAnyPointLeavesTheOldOrTheNewFile) {
    auto folder = std::filesystem::temp_directory_path() / ("soma-prefs-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    const auto start_time = writer_start_time();

    int last_generation = 0, mid_write_kills = 0;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = spawn_writer(folder);
        ASSERT_GT(child, 0) << "cannot start " << SOMA_PREFS_WRITER;
        std::this_thread::sleep_for(start_time + std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        // A temporary file left behind means the kill landed between its creation and the rename.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("prefs.json.tmp.")) {
                ++mid_write_kills;
                std::filesystem::remove(entry.path());
            }

        DebugLog log;
        LogRecorder lines(log);
        PreferenceStore store(folder, &log);
        int generation = 0;
        ASSERT_TRUE(one_complete_write(store, generation)) << "after kill " << round;
        ASSERT_EQ(lines.error_count(), 0) << "after kill " << round << ": " << lines.lines().front().text;
        ASSERT_GE(generation, last_generation);
        last_generation = generation;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged"));
    EXPECT_GT(last_generation, 1) << "the writers never got far enough to test anything";
    EXPECT_GT(mid_write_kills, 0) << "no kill landed during a write";
    std::cout << "[ kills    ] " << kKills << " kills, " << mid_write_kills << " during a write, generation " << last_generation
              << " reached\n";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace soma
