// The settings file of Share's identifiers: read, and refused with a message naming the file
// and the key when a value is not of its form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ads/share_settings.hpp"

namespace soma {
namespace {

using ::testing::HasSubstr;

// Gives each test a settings file path in the temporary folder. The process id in the name keeps
// test processes running side by side from overwriting each other's file.
class ShareSettingsFile : public ::testing::Test {
protected:
    // Removing a file that does not exist is no error, so a test that writes nothing can end here
    // too.
    ~ShareSettingsFile() override { std::filesystem::remove(file); }
    // Opening truncates, so each write replaces the earlier text. The temporary stream closes at
    // the end of the statement, so the text is in the file before a reader opens it.
    void write(const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path file = std::filesystem::temp_directory_path() / ("soma-settings-" + std::to_string(::getpid()) + ".json");
};

// The zeros matter: "000000001" must come back with all nine characters, which a value passed
// through a number would lose.
TEST_F(ShareSettingsFile, ReadsTheThreeIdentifiers) {
    write(R"({"ad_account_id": "0123456789abcde", "interstitial_section_id": "000000001", "wall_section_id": "999999999"})");
    ShareSettings settings = read_share_settings(file);
    EXPECT_EQ(settings.ad_account_id, "0123456789abcde");
    EXPECT_EQ(settings.interstitial_section_id, "000000001");
    EXPECT_EQ(settings.wall_section_id, "999999999");
}

// Each row but the last breaks one thing and keeps the rest valid, so the expected message can
// come only from that fault.
TEST_F(ShareSettingsFile, RefusesValuesOfTheWrongFormNamingFileAndKey) {
    const std::string good_account = R"("ad_account_id": "0123456789abcde")";
    const std::string good_sections = R"("interstitial_section_id": "123456789", "wall_section_id": "987654321")";
    struct Case {
        std::string text;
        std::string message;
    };
    // The account rows try upper case, 14 characters, 16 characters, a letter past f and a bare
    // number. Among the section rows, " 12345678" has nine characters but only eight digits. The
    // last row has both an unknown key and a number too large for a double; the JSON error is
    // expected, so parsing fails before the keys are looked at.
    const Case cases[] = {
        {"{" + good_sections + "}", "key 'ad_account_id' is missing"},
        {R"({"ad_account_id": "0123456789ABCDE", )" + good_sections + "}", "key 'ad_account_id' must be 15 lower-case hexadecimal characters, found '0123456789ABCDE'"},
        {R"({"ad_account_id": "0123456789abcd", )" + good_sections + "}", "must be 15 lower-case hexadecimal characters, found '0123456789abcd'"},
        {R"({"ad_account_id": "0123456789abcdef", )" + good_sections + "}", "found '0123456789abcdef'"},
        {R"({"ad_account_id": "0123456789abcdg", )" + good_sections + "}", "found '0123456789abcdg'"},
        {R"({"ad_account_id": 123456789012345, )" + good_sections + "}", "key 'ad_account_id' must be a text"},
        {"{" + good_account + R"(, "interstitial_section_id": "12345678", "wall_section_id": "987654321"})", "key 'interstitial_section_id' must be 9 decimal digits, found '12345678'"},
        {"{" + good_account + R"(, "interstitial_section_id": 123456789, "wall_section_id": "987654321"})", "key 'interstitial_section_id' must be a text"},
        {"{" + good_account + R"(, "interstitial_section_id": "123456789", "wall_section_id": "98765432a"})", "key 'wall_section_id' must be 9 decimal digits, found '98765432a'"},
        {"{" + good_account + R"(, "interstitial_section_id": "123456789", "wall_section_id": " 12345678"})", "key 'wall_section_id'"},
        {"{" + good_account + R"(, "interstitial_section_id": "123456789", "wall_section_id": "123456789"})", "keys 'interstitial_section_id' and 'wall_section_id' must differ"},
        {"{" + good_account + ", " + good_sections + R"(, "wall_id": "1"})", "unknown key 'wall_id'"},
        {"[]", "expected an object"},
        {"{" + good_account, "not valid JSON"},
        {"{" + good_account + R"(, "extra": 3e3333333333})", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Prints the failing row's text with any failure, since every row shares the assertions
        // below.
        SCOPED_TRACE(c.text);
        write(c.text);
        try {
            read_share_settings(file);
            // Reached only when the bad text was accepted; without it such a row would pass
            // unnoticed.
            ADD_FAILURE() << "no SettingsError";
        } catch (const SettingsError& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string() + ": "));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

// Nothing is written first, so the path leads to no file. The whole message is compared here, not
// just a part of it.
TEST_F(ShareSettingsFile, AMissingFileIsNamed) {
    try {
        read_share_settings(file);
        ADD_FAILURE() << "no SettingsError";
    } catch (const SettingsError& error) {
        EXPECT_EQ(error.what(), file.string() + ": cannot be read");
    }
}

TEST(ShareSettings, TheShippedFileIsValid) {
    // The read throws on any value of the wrong form, so getting a result back is already most of
    // this check.
    ShareSettings settings = read_share_settings(std::filesystem::path(SOMA_SOURCE_DIR) / "config" / "java-bridge.json");
    EXPECT_NE(settings.interstitial_section_id, settings.wall_section_id);
}

TEST_F(ShareSettingsFile, IsReadOnceAndKeptForTheRun) {
    write(R"({"ad_account_id": "0123456789abcde", "interstitial_section_id": "123456789", "wall_section_id": "987654321"})");
    // The chosen file is shared by the whole process, so it is saved here and put back at the end;
    // otherwise later tests would be left with a path whose file the fixture removes.
    auto previous = share_settings_file();
    use_share_settings_file(file);
    EXPECT_EQ(share_settings().ad_account_id, "0123456789abcde");
    // A second read of this text would throw a SettingsError, so getting the same id again shows
    // that the file was not opened twice.
    write("not even JSON");
    EXPECT_EQ(share_settings().ad_account_id, "0123456789abcde");
    use_share_settings_file(previous);
}

}  // namespace
}  // namespace soma
