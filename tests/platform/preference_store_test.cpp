// The preference store: entries survive a new store over the same folder, every change is on
// storage at once, and a damaged or unreadable file is reported once, kept aside and replaced
// by an empty store.
#include "platform/preference_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.hpp"

namespace soma {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("soma-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path file() const { return folder / PreferenceStore::kFileName; }
    // The text a store writes for these entries.
    std::string written(std::initializer_list<std::pair<const char*, int>> entries) {
        fs::path other = folder / "other";
        PreferenceStore store(other);
        for (const auto& [key, value] : entries) store.set_int(key, value);
        return read(other / PreferenceStore::kFileName);
    }

    fs::path folder;
    DebugLog log;
    LogRecorder lines{log};
};

TEST_F(PreferenceStoreTest, AValueIsOnStorageAsSoonAsItIsSetAndANewStoreReadsIt) {
    {
        PreferenceStore store(folder, &log);
        EXPECT_FALSE(store.has_key("FirstRun"));
        store.set_int("FirstRun", 0);
        store.set_int("odd \"key\"\n", -7);
        PreferenceStore reader(folder, &log);  // before any save(): written through already
        EXPECT_EQ(reader.get_int("FirstRun"), 0);
        EXPECT_EQ(reader.get_int("odd \"key\"\n"), -7);
    }
    PreferenceStore later(folder, &log);
    EXPECT_TRUE(later.has_key("FirstRun"));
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
    EXPECT_EQ(later.get_int("Language"), std::nullopt);
    EXPECT_EQ(later.get_int("Greeting"), 3);
    EXPECT_EQ(later.get_string("Greeting"), std::nullopt);
    EXPECT_EQ(later.get_int("FirstRun"), 0);
    later.set_string("Greeting", "¡Hola!");
    EXPECT_EQ(PreferenceStore(folder, &log).get_string("Greeting"), "¡Hola!");
    EXPECT_EQ(lines.error_count(), 0);
}

TEST_F(PreferenceStoreTest, AFileWithoutTextsFromAnEarlierVersionIsReadAsItIs) {
    std::ofstream(file()) << R"({"soma-preferences": 1, "ints": {"FirstRun": 0}})";
    PreferenceStore store(folder, &log);
    EXPECT_EQ(store.get_int("FirstRun"), 0);
    EXPECT_EQ(store.get_string("Language"), std::nullopt);
    EXPECT_EQ(lines.error_count(), 0);
}

TEST_F(PreferenceStoreTest, AStoreWithoutAFolderKeepsItsEntriesInMemoryOnly) {
    PreferenceStore store;
    store.set_int("FirstRun", 0);
    store.save();
    EXPECT_TRUE(store.has_key("FirstRun"));
    EXPECT_TRUE(store.file().empty());
}

TEST_F(PreferenceStoreTest, AMissingDataFolderIsCreatedAtTheFirstWrite) {
    PreferenceStore store(folder / "a" / "b", &log);
    store.set_int("FirstRun", 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "a" / "b" / PreferenceStore::kFileName));
    EXPECT_EQ(lines.error_count(), 0);
}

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
    EXPECT_FALSE(store.has_key("a"));
    ASSERT_EQ(lines.lines().size(), 1u);
    const std::string line = lines.lines().front().text;
    EXPECT_EQ(lines.error_count(), 1);
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(damaged.problem), std::string::npos) << line;
    EXPECT_NE(line.find("kept it as " + file().string() + ".damaged"), std::string::npos) << line;
    EXPECT_EQ(read(file().string() + ".damaged"), damaged.content) << "the damaged file is kept as it was";

    // The app goes on: the next write makes a good file, which a new store reads silently.
    store.set_int("FirstRun", 0);
    store.has_key("again");
    PreferenceStore next(folder, &log);
    EXPECT_TRUE(next.has_key("FirstRun"));
    EXPECT_EQ(lines.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(Damaged{"garbage", "\x89\x01 not preferences at all \xff\xfe", "is not valid JSON"},
                      Damaged{"empty", "", "is empty"},
                      Damaged{"cut_in_half", R"({"soma-preferences": 1, "ints": {"FirstRun": 0, "a": 12)", "is not valid JSON"},
                      Damaged{"other_json", R"([1, 2, 3])", "is not a preferences file"},
                      Damaged{"other_version", R"({"soma-preferences": 2, "ints": {}})", "is not a preferences file"},
                      Damaged{"text_value", R"({"soma-preferences": 1, "ints": {"a": "0"}})", "not an integer under 'a'"},
                      Damaged{"out_of_range", R"({"soma-preferences": 1, "ints": {"a": 4294967296}})", "not an integer under 'a'"},
                      Damaged{"number_as_text", R"({"soma-preferences": 1, "ints": {}, "strings": {"a": 1}})", "not a text under 'a'"},
                      Damaged{"texts_not_an_object", R"({"soma-preferences": 1, "ints": {}, "strings": []})", "is not a preferences file"},
                      Damaged{"key_twice", R"({"soma-preferences": 1, "ints": {"a": 1}, "strings": {"a": "x"}})", "both an integer and a text under 'a'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AFileCutAtAnyByteIsReportedNotMisread) {
    const std::string good = written({{"FirstRun", 0}, {"a", 123456}});
    for (size_t cut = 0; cut + 1 < good.size(); ++cut) {
        if (good.find_first_not_of(" \n", cut) == std::string::npos) break;  // only blanks are cut off
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file(), std::ios::binary) << good.substr(0, cut);
        lines.clear();
        PreferenceStore store(folder, &log);
        EXPECT_FALSE(store.has_key("FirstRun")) << "cut at " << cut;
        EXPECT_EQ(lines.error_count(), 1) << "cut at " << cut;
    }
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsReportedAndSetAsideLikeADamagedOne) {
    fs::create_directories(file());  // a folder where the file should be
    PreferenceStore store(folder, &log);
    EXPECT_FALSE(store.has_key("FirstRun"));
    ASSERT_EQ(lines.error_count(), 1);
    EXPECT_NE(lines.lines().front().text.find("is not a regular file"), std::string::npos) << lines.lines().front().text;
    EXPECT_TRUE(fs::is_directory(file().string() + ".damaged"));
    store.set_int("FirstRun", 0);
    EXPECT_TRUE(PreferenceStore(folder).has_key("FirstRun"));
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstOneKeptAside) {
    std::ofstream(file()) << "first";
    PreferenceStore(folder, &log).has_key("x");
    std::ofstream(file()) << "second";
    PreferenceStore(folder, &log).has_key("x");
    EXPECT_EQ(read(file().string() + ".damaged"), "first");
    EXPECT_EQ(read(file().string() + ".damaged-2"), "second");
    EXPECT_EQ(lines.error_count(), 2);
}

TEST_F(PreferenceStoreTest, AFailedWriteIsReportedKeptInMemoryAndRetriedBySave) {
    fs::path blocked = folder / "blocked";
    std::ofstream(blocked) << "a file, so no folder can be made here";
    PreferenceStore store(blocked / "data", &log);
    store.set_int("FirstRun", 0);
    EXPECT_TRUE(store.has_key("FirstRun"));
    ASSERT_EQ(lines.error_count(), 1);
    EXPECT_NE(lines.lines().front().text.find("not saved"), std::string::npos) << lines.lines().front().text;
    store.save();
    EXPECT_EQ(lines.error_count(), 2) << "save() tries again while the entries are not on storage";
}

}  // namespace
}  // namespace soma
