/*
 * Checks that a practice record survives the disk: saved and loaded back, found damaged, saved
 * while a link sits at the temporary name, and written by a process that gets killed. The tests
 * share a fixture that gives them an empty folder and the record's path in it. Saving and loading
 * run in the test process, except that the kill test spawns a separate writer program and then
 * loads what it left behind. A LogRecorder counts logged errors, which tells a missing file (fresh
 * record, no error) from a damaged one (fresh record, one error).
 */
#include "learn/learner_record.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "learn/rating.hpp"
#include "platform/log.hpp"

extern char** environ;

namespace soma::learn {
namespace {

class RecordFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() / ("soma-record-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run never reaches TearDown, and its process id can be used again, so leftovers
        // go first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / kRecordFileName;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder, file;
};

TEST_F(RecordFolder, ARecordSavedIsTheRecordLoaded) {
    LearnerRecord record;
    rate_answer(record, "organs.HeartButtonManager.2", false);
    rate_answer(record, "labels.SkeletonButtonsMenu.humerousTEXT", true);
    DebugLog log;
    LogRecorder lines(log);
    ASSERT_TRUE(save_record(file, record, &log));
    LearnerRecord back = load_record(file, &log);
    EXPECT_EQ(record_to_text(back), record_to_text(record));
    EXPECT_EQ(back.turn, 2);
    EXPECT_EQ(back.item("organs.HeartButtonManager.2").right, 0);
    EXPECT_EQ(lines.error_count(), 0);
    EXPECT_EQ(load_record(folder / "none.json", &log).turn, 0) << "no file is a fresh record";
    EXPECT_EQ(lines.error_count(), 0);
}

TEST_F(RecordFolder, ADamagedRecordIsSetAsideWithOneMessageAndPracticeStartsFresh) {
    // `problem` is a fragment the logged message must contain, so each kind of damage has to be
    // reported as itself.
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"empty", "", "is empty"},
        {"cut short", R"({"soma-practice": 1, "ability": 0, "turn": 3, "items": {"a": {"know)", "not valid JSON"},
        {"other JSON", R"({"soma-preferences": 1, "ints": {}})", "not a practice record"},
        {"bad rating", R"({"soma-practice": 1, "ability": 1e300, "turn": 0, "items": {}})", "'ability'"},
        {"more right than asked",
         R"({"soma-practice": 1, "ability": 0, "turn": 5, "items": {"a": {"knowledge": 0, "difficulty": 0, "asked": 1, "right": 2, "last_turn": 0}}})",
         "entry for 'a'"},
    };
    for (const auto& c : cases) {
        // The case before left a practice.json.damaged here, which would satisfy the check below
        // even if this load set nothing aside.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the text is flushed and the file closed before load_record
        // reads it.
        std::ofstream(file) << c.text;
        DebugLog log;
        LogRecorder lines(log);
        LearnerRecord record = load_record(file, &log);
        EXPECT_EQ(record.turn, 0) << c.name;
        EXPECT_TRUE(record.items.empty()) << c.name;
        // Stops the test here when nothing was logged, since the next check reads the first line.
        ASSERT_EQ(lines.error_count(), 1) << c.name;
        EXPECT_NE(lines.lines().front().text.find(c.problem), std::string::npos) << c.name << ": " << lines.lines().front().text;
        EXPECT_TRUE(std::filesystem::exists(folder / "practice.json.damaged")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
    }
}

TEST_F(RecordFolder, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
    const auto target = folder / "elsewhere";
    std::ofstream(target) << "keep";
    // This is the name save_record uses for its temporary file; it runs in this process, so the
    // process id matches.
    std::filesystem::create_symlink(target, file.string() + ".tmp." + std::to_string(::getpid()));
    ASSERT_TRUE(save_record(file, LearnerRecord{}, nullptr));
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    // symlink_status does not follow links, so a link left at the record's own name would fail
    // here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
}

// Passed to the writer and used again in the check, because the expected counts hold only if both
// use the same number.
constexpr int kItems = 30;
constexpr int kKills = 120;

// Every complete write of the writer holds turn T with item i asked ceil((T - i) / N) times.
::testing::AssertionResult one_complete_write(const LearnerRecord& record) {
    for (int i = 0; i < kItems; ++i) {
        // Adding kItems - 1 makes the integer division round up. At turn 31 item 0 gives (31 + 29)
        // / 30 = 2 and item 1 gives (30 + 29) / 30 = 1.
        std::int64_t expected = record.turn > i ? (record.turn - i + kItems - 1) / kItems : 0;
        if (record.item("i" + std::to_string(i)).asked != expected)
            return ::testing::AssertionFailure() << "i" << i << " asked " << record.item("i" + std::to_string(i)).asked << " times at turn "
                                                 << record.turn;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(RecordFolder, ASaveKilledAtAnyPointLeavesTheOldOrTheNewRecord) {
    std::mt19937 random(777);
    // Long enough for a writer to start and write a few times, also under the sanitizers.
    std::uniform_int_distribution<int> delay_us(0, 40000);
    // All rounds share one file, so the turn loaded after a kill may stay the same but must not go
    // back.
    std::int64_t last_turn = 0;
    int mid_write_kills = 0;
    for (int round = 0; round < kKills; ++round) {
        std::string program = SOMA_RECORD_WRITER, path = file.string(), items = std::to_string(kItems);
        // argv takes mutable char pointers and ends in a null, hence the named strings, which stay
        // alive through the spawn.
        char* argv[] = {program.data(), path.data(), items.data(), nullptr};
        pid_t child = -1;
        ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaps the writer before the folder is read, so nothing is still writing during the
        // checks.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        // A temporary file left behind shows that the kill came between its creation and the end
        // of the save. It is removed so that the next round does not count it again.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("practice.json.tmp.")) {
                ++mid_write_kills;
                std::filesystem::remove(entry.path());
            }
        DebugLog log;
        LogRecorder lines(log);
        LearnerRecord record = load_record(file, &log);
        ASSERT_EQ(lines.error_count(), 0) << "after kill " << round << ": " << lines.lines().front().text;
        // A kill before the first save leaves no file; that loads as turn 0 with every count 0 and
        // passes too.
        ASSERT_TRUE(one_complete_write(record)) << "after kill " << round;
        ASSERT_GE(record.turn, last_turn);
        last_turn = record.turn;
    }
    // Without these two checks the test would also pass if every writer died before its first save
    // or between saves.
    EXPECT_GT(last_turn, 1) << "the writers never got far enough to test anything";
    EXPECT_GT(mid_write_kills, 0) << "no kill landed during a write";
    std::cout << "[ kills    ] " << kKills << " kills, " << mid_write_kills << " during a write, turn " << last_turn << " reached\n";
}

}  // namespace
}  // namespace soma::learn
