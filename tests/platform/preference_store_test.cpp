// The preference store: entries survive a new store over the same folder, every change is on
// storage at once, and a damaged or unreadable file is reported once, kept aside and replaced
// by an empty store.
#include "platform/preference_store.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log.hpp"
#include "platform/safe_file.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

// A missing file and an empty one both read as an empty text, so tests that care about the
// difference check for existence separately.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name give each test a folder of its own, also when several
        // runs share the temporary directory.
        folder = fs::temp_directory_path() / ("soma-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // A parameterised test has a slash in its name, so this may have to make more than one
        // level of folders.
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path file() const { return folder / PreferenceStore::kFileName; }
    // The text a store writes for these entries.
    std::string written(std::initializer_list<std::pair<const char*, int>> entries) {
        // A separate subfolder, so that producing the text leaves the file under test alone.
        fs::path other = folder / "other";
        PreferenceStore store(other);
        // Each set_int() writes the file at once, so it is complete after the loop without a
        // save().
        for (const auto& [key, value] : entries) store.set_int(key, value);
        return read(other / PreferenceStore::kFileName);
    }

    fs::path folder;
    DebugLog log;
    // Declared after log because members are initialised in the order of declaration, and the
    // recorder is built from the log.
    LogRecorder lines{log};
};

TEST_F(PreferenceStoreTest, AValueIsOnStorageAsSoonAsItIsSetAndANewStoreReadsIt) {
    {
        PreferenceStore store(folder, &log);
        EXPECT_FALSE(store.has_key("FirstRun"));
        // Zero is a value like others: it must come back as 0 with has_key() true, not be taken
        // for a missing entry.
        store.set_int("FirstRun", 0);
        // The quotes and the line break in the key have to survive being escaped in the JSON and
        // read back.
        store.set_int("odd \"key\"\n", -7);
        PreferenceStore reader(folder, &log);  // before any save(): written through already
        EXPECT_EQ(reader.get_int("FirstRun"), 0);
        EXPECT_EQ(reader.get_int("odd \"key\"\n"), -7);
    }
    PreferenceStore later(folder, &log);
    EXPECT_TRUE(later.has_key("FirstRun"));
    // Keys are case sensitive.
    EXPECT_FALSE(later.has_key("firstrun"));
    EXPECT_EQ(later.get_int("missing"), std::nullopt);
    EXPECT_EQ(lines.error_count(), 0);
    // Nothing but the file is left in the folder: no temporary file, nothing set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PreferenceStoreTest, TextsSurviveANewStoreBesideTheIntegersAndAKeyHoldsTheKindLastSet) {
    {
        PreferenceStore store(folder, &log);
        store.set_int("FirstRun", 0);
        store.set_string("Language", "es");
        store.set_string("Greeting", "¡Hola, señor Muñoz!");
        store.set_int("Greeting", 3);  // replaces the text
    }
    PreferenceStore later(folder, &log);
    EXPECT_EQ(later.get_string("Language"), "es");
    EXPECT_TRUE(later.has_key("Language"));
    // Asking for the other kind gives nothing; a text is not converted to a number, nor a number
    // to a text.
    EXPECT_EQ(later.get_int("Language"), std::nullopt);
    EXPECT_EQ(later.get_int("Greeting"), 3);
    EXPECT_EQ(later.get_string("Greeting"), std::nullopt);
    EXPECT_EQ(later.get_int("FirstRun"), 0);
    // The opposite change to the one above: this time a text replaces an integer, which must then
    // be gone from the file.
    later.set_string("Greeting", "¡Hola!");
    // A new store for each question, so the answers come from the file and not from what later
    // holds in memory.
    EXPECT_EQ(PreferenceStore(folder, &log).get_string("Greeting"), "¡Hola!");
    EXPECT_EQ(PreferenceStore(folder, &log).get_int("Greeting"), std::nullopt);
    EXPECT_EQ(lines.error_count(), 0);
}

TEST_F(PreferenceStoreTest, ATextSetByAnotherProcessIsKeptWhenThisOneWrites) {
    PreferenceStore first(folder, &log);
    PreferenceStore second(folder, &log);
    // By now first has loaded the folder while it was empty, so its own entries know nothing of
    // the text that second is about to write.
    first.has_key("x");
    second.set_string("Language", "es");
    // Writing out just the entries first knows would lose Language; it has to take in the file's
    // current content before replacing it.
    first.set_int("FirstRun", 0);
    PreferenceStore reader(folder, &log);
    EXPECT_EQ(reader.get_string("Language"), "es");
    EXPECT_EQ(reader.get_int("FirstRun"), 0);
}

TEST_F(PreferenceStoreTest, AFileWithoutTextsFromAnEarlierVersionIsReadAsItIs) {
    // There is no "strings" member here. Its absence means no texts, while a "strings" member that
    // is not an object counts as damage.
    std::ofstream(file()) << R"({"soma-preferences": 1, "ints": {"FirstRun": 0}})";
    PreferenceStore store(folder, &log);
    EXPECT_EQ(store.get_int("FirstRun"), 0);
    EXPECT_EQ(store.get_string("Language"), std::nullopt);
    EXPECT_EQ(lines.error_count(), 0);
}

TEST_F(PreferenceStoreTest, AStoreWithoutAFolderKeepsItsEntriesInMemoryOnly) {
    PreferenceStore store;
    store.set_int("FirstRun", 0);
    // With no folder there is nowhere to write, and save() must accept that quietly.
    store.save();
    EXPECT_TRUE(store.has_key("FirstRun"));
    EXPECT_TRUE(store.file().empty());
}

TEST_F(PreferenceStoreTest, AMissingDataFolderIsCreatedAtTheFirstWrite) {
    // Neither level of this path exists yet; the first write has to create both.
    PreferenceStore store(folder / "a" / "b", &log);
    store.set_int("FirstRun", 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "a" / "b" / PreferenceStore::kFileName));
    EXPECT_EQ(lines.error_count(), 0);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The content is a std::string because one case holds a NUL byte in the middle.
struct Damaged {
    const char* name;
    std::string content;
    const char* problem;  // what the line says is wrong
};

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedFileTest, IsReportedOnceKeptAsideAndTheStoreStartsEmpty) {
    const Damaged& damaged = GetParam();
    std::ofstream(file(), std::ios::binary) << damaged.content;

    PreferenceStore store(folder, &log);
    EXPECT_FALSE(store.has_key("FirstRun"));
    // Some cases hold a readable entry beside the damage, such as the integer in key_twice. None
    // of it may be kept: a file is taken whole or not at all.
    EXPECT_FALSE(store.has_key("a"));
    // Counts lines of all levels after two questions, so neither a second report nor an extra
    // notice gets by.
    ASSERT_EQ(lines.lines().size(), 1u);
    const std::string line = lines.lines().front().text;
    EXPECT_EQ(lines.error_count(), 1);
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(damaged.problem), std::string::npos) << line;
    EXPECT_NE(line.find("kept it as " + file().string() + ".damaged"), std::string::npos) << line;
    // Compared byte for byte, NUL included, so that whatever can be rescued from the file is still
    // there.
    EXPECT_EQ(read(file().string() + ".damaged"), damaged.content) << "the damaged file is kept as it was";

    // The app goes on: the next write makes a good file, which a new store reads silently.
    store.set_int("FirstRun", 0);
    // Asks once more after the write, to show that the old damage is not reported again.
    store.has_key("again");
    PreferenceStore next(folder, &log);
    EXPECT_TRUE(next.has_key("FirstRun"));
    EXPECT_EQ(lines.lines().size(), 1u);
}

// Each problem text is a fragment to look for in the log line. In out_of_range the number is 2 to
// the 32nd, which cut down to 32 bits would turn into a plausible 0. In nul_then_garbage the NUL
// is added as a character, since a plain literal would end there; what comes before it is a valid
// file on its own. The too_large case is 2 MiB of blanks, refused for its size before its content
// matters.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(Damaged{"garbage", "\x89\x01 not preferences at all \xff\xfe", "is not valid JSON"},
                      Damaged{"empty", "", "is empty"},
                      Damaged{"cut_in_half", R"({"soma-preferences": 1, "ints": {"FirstRun": 0, "a": 12)", "is not valid JSON"},
                      Damaged{"other_json", R"([1, 2, 3])", "is not a preferences file"},
                      Damaged{"other_version", R"({"soma-preferences": 2, "ints": {}})", "is not a preferences file"},
                      Damaged{"version_not_a_number", R"({"soma-preferences": [1], "ints": {}})", "is not a preferences file"},
                      Damaged{"text_value", R"({"soma-preferences": 1, "ints": {"a": "0"}})", "not an integer under 'a'"},
                      Damaged{"out_of_range", R"({"soma-preferences": 1, "ints": {"a": 4294967296}})", "not an integer under 'a'"},
                      Damaged{"number_as_text", R"({"soma-preferences": 1, "ints": {}, "strings": {"a": 1}})", "not a text under 'a'"},
                      Damaged{"texts_not_an_object", R"({"soma-preferences": 1, "ints": {}, "strings": []})", "is not a preferences file"},
                      Damaged{"key_twice", R"({"soma-preferences": 1, "ints": {"a": 1}, "strings": {"a": "x"}})", "both an integer and a text under 'a'"},
                      Damaged{"nul_then_garbage", std::string(R"({"soma-preferences": 1, "ints": {}})") + '\0' + "garbage", "NUL byte"},
                      Damaged{"deep", std::string(100000, '['), "nested deeper than"},
                      Damaged{"too_large", std::string(2 << 20, ' '), "larger than the limit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AFileCutAtAnyByteIsReportedNotMisread) {
    const std::string good = written({{"FirstRun", 0}, {"a", 123456}});
    // The cut is the number of bytes kept, from 0 (an empty file) up to two short of the full
    // length.
    for (size_t cut = 0; cut + 1 < good.size(); ++cut) {
        // Once just blanks or line breaks would be lost, the JSON is complete and reads correctly,
        // so there is no damage left to report.
        if (good.find_first_not_of(" \n", cut) == std::string::npos) break;  // only blanks are cut off
        // Starting from a clean folder removes the copy set aside in the previous round, so the
        // rounds do not pile up damaged files.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file(), std::ios::binary) << good.substr(0, cut);
        // Forgets the previous round's report, so the count below belongs to this cut alone.
        lines.clear();
        PreferenceStore store(folder, &log);
        EXPECT_FALSE(store.has_key("FirstRun")) << "cut at " << cut;
        // A cut inside 123456 still leaves a well-formed shorter number, but the closing braces
        // are missing, so the file is refused instead of giving a wrong value.
        EXPECT_EQ(lines.error_count(), 1) << "cut at " << cut;
    }
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsReportedAndSetAsideLikeADamagedOne) {
    // A folder fails to be read for every user, root included, unlike a file with its permissions
    // taken away.
    fs::create_directories(file());  // a folder where the file should be
    PreferenceStore store(folder, &log);
    EXPECT_FALSE(store.has_key("FirstRun"));
    ASSERT_EQ(lines.error_count(), 1);
    EXPECT_NE(lines.lines().front().text.find("is not a regular file"), std::string::npos) << lines.lines().front().text;
    EXPECT_TRUE(fs::is_directory(file().string() + ".damaged"));
    // Works because the folder was moved aside, which left the file's name free for a regular
    // file.
    store.set_int("FirstRun", 0);
    EXPECT_TRUE(PreferenceStore(folder).has_key("FirstRun"));
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstOneKeptAside) {
    std::ofstream(file()) << "first";
    // The question makes this short-lived store load the file, report it and move it away, so the
    // next line writes a new file under the same name.
    PreferenceStore(folder, &log).has_key("x");
    std::ofstream(file()) << "second";
    PreferenceStore(folder, &log).has_key("x");
    EXPECT_EQ(read(file().string() + ".damaged"), "first");
    // The second copy gets a number because the plain name is taken; the earlier copy must not be
    // replaced.
    EXPECT_EQ(read(file().string() + ".damaged-2"), "second");
    EXPECT_EQ(lines.error_count(), 2);
}

TEST_F(PreferenceStoreTest, AFailedWriteIsReportedKeptInMemoryAndRetriedBySave) {
    fs::path blocked = folder / "blocked";
    // A regular file where a parent folder is needed stops the write even for root, whom
    // permissions would not hold back.
    std::ofstream(blocked) << "a file, so no folder can be made here";
    PreferenceStore store(blocked / "data", &log);
    store.set_int("FirstRun", 0);
    // The failed write does not undo the change: the store goes on answering from memory.
    EXPECT_TRUE(store.has_key("FirstRun"));
    ASSERT_EQ(lines.error_count(), 1);
    EXPECT_NE(lines.lines().front().text.find("not saved"), std::string::npos) << lines.lines().front().text;
    store.save();
    EXPECT_EQ(lines.error_count(), 2) << "save() tries again while the entries are not on storage";
}

TEST_F(PreferenceStoreTest, AFifoInPlaceOfTheFileIsReportedWithoutWaitingForAWriter) {
    // Nothing ever opens the other end of this pipe, so an ordinary blocking open for reading
    // would hang the test here.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    PreferenceStore store(folder, &log);
    EXPECT_FALSE(store.has_key("FirstRun"));  // returns: the open does not wait for a writer
    ASSERT_EQ(lines.error_count(), 1);
    EXPECT_NE(lines.lines().front().text.find("but a pipe"), std::string::npos) << lines.lines().front().text;
    // The store must not stay stuck on the pipe: this write ends with a regular file that a new
    // store can read.
    store.set_int("FirstRun", 0);
    EXPECT_TRUE(PreferenceStore(folder).has_key("FirstRun"));
}

TEST_F(PreferenceStoreTest, AnIntactFileThatCannotBeReadIsLeftUntouchedAndNeverSavedOver) {
    const std::string good = written({{"FirstRun", 0}});
    std::ofstream(file(), std::ios::binary) << good;
    ::chmod(file().c_str(), 0600);
    // The reader runs in a child that cannot read the file: as root, by becoming nobody.
    pid_t child = ::fork();
    // The child leaves through _exit() on every path. Returning would carry it on into the test
    // framework, and its TearDown would delete the folder the parent still needs.
    if (child == 0) {
        // Root can read a file whatever its mode, so the child first gives up root; the file's
        // mode of 0600 then shuts it out.
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
        // For an ordinary user, taking away all permissions from the file has the same effect.
        // After the switch from root this runs too, but the new user does not own the file and is
        // already locked out.
        if (::geteuid() != 0) ::chmod(file().c_str(), 0);
        // The child keeps a log of its own. Its memory is separate from the parent's after the
        // fork, so its findings travel back as the exit status.
        DebugLog child_log;
        LogRecorder child_lines{child_log};
        PreferenceStore store(folder, &child_log);
        if (store.has_key("FirstRun")) ::_exit(11);
        store.set_int("FirstRun", 1);
        // Two lines are expected, in this order: the refused read, which leaves the file where it
        // is, and then the refused write.
        auto said = child_lines.lines();
        if (said.size() != 2 || said[0].text.find("Permission denied") == std::string::npos ||
            said[0].text.find("left it untouched") == std::string::npos || said[1].text.find("not saved") == std::string::npos)
            ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(file().c_str(), 0600);
    // The exit status below has a meaning only if the child ended by itself and not through a
    // signal.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: read something, 12: wrong report";
    // The mode was set back to 0600 just above; without that an ordinary user would read an empty
    // text here.
    EXPECT_EQ(read(file()), good);
    // A file that cannot be read may be perfectly good, so it is not moved aside as a damaged one
    // is.
    EXPECT_FALSE(fs::exists(file().string() + ".damaged"));
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFolderKeepEachOthersUpdates) {
    PreferenceStore first(folder, &log);
    PreferenceStore second(folder, &log);
    // These two questions see to it that both stores have loaded the empty folder before either of
    // them writes.
    EXPECT_FALSE(first.has_key("a"));
    EXPECT_FALSE(second.has_key("b"));
    first.set_int("a", 1);
    second.set_int("b", 2);  // second read the folder before first wrote
    // First has not seen b yet, so this write would drop it unless the file is read again before
    // being replaced.
    first.set_int("c", 3);
    PreferenceStore later(folder, &log);
    EXPECT_EQ(later.get_int("a"), 1);
    EXPECT_EQ(later.get_int("b"), 2);
    EXPECT_EQ(later.get_int("c"), 3);
    EXPECT_EQ(second.get_int("a"), 1) << "a write takes in what the other store wrote";
    EXPECT_EQ(lines.error_count(), 0);
}

TEST_F(PreferenceStoreTest, AWriteWhileAnotherHoldsTheFolderLockIsReportedAndRetriedBySave) {
    PreferenceStore store(folder, &log);
    {
        // The zero leaves no time for waiting: the lock is free and is taken at once. It is held
        // until the closing brace, so the write inside the block cannot get it.
        FolderLock other(folder, std::chrono::milliseconds(0));
        ASSERT_TRUE(other.locked());
        store.set_int("FirstRun", 0);
        ASSERT_EQ(lines.error_count(), 1);
        EXPECT_NE(lines.lines().front().text.find("locked by another"), std::string::npos) << lines.lines().front().text;
    }
    // The lock is free again. Nothing is set a second time, so what reaches the file is the entry
    // kept from the failed write.
    store.save();
    EXPECT_EQ(PreferenceStore(folder).get_int("FirstRun"), 0);
}

TEST_F(PreferenceStoreTest, TemporariesOfKilledWritersAreRemovedAtStart) {
    // A child that ends at once supplies a process id that was real and is now dead. Waiting for
    // it matters: until then it remains as a zombie, and its id would still seem to be in use.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // Temporary files carry the id of the process writing them, which is how leftovers are told
    // from a write still under way.
    const fs::path stale = file().string() + ".tmp." + std::to_string(gone);
    std::ofstream(stale) << "half a file";
    // Loading alone does the cleaning; no write is needed, and removing a leftover is not reported
    // as an error.
    PreferenceStore(folder, &log).has_key("FirstRun");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(lines.error_count(), 0);
}

TEST_F(PreferenceStoreTest, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
    const fs::path victim = folder / "victim";
    std::ofstream(victim) << "precious";
    // The link uses this process's own id, so it sits exactly where the store is about to create
    // its temporary file. Opening that name in the ordinary way would follow the link and
    // overwrite victim.
    fs::create_symlink(victim, file().string() + ".tmp." + std::to_string(::getpid()));
    PreferenceStore store(folder, &log);
    store.set_int("FirstRun", 0);
    EXPECT_EQ(read(victim), "precious");
    // The link must not be renamed into place either, or later reads and writes of the preferences
    // would go to victim.
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(PreferenceStore(folder).get_int("FirstRun"), 0);
}

}  // namespace
}  // namespace soma
