// The one-pass table reader: whatever it takes, it reads exactly as the full JSON parser does;
// whatever it leaves, the full parser gets. Checked on a table of cases, on every shipped string
// table and on many damaged copies of one.
#include "platform/flat_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "platform/json_text.hpp"
#include "platform/table_file.hpp"

namespace soma {
namespace {

// An entry as read, owning its key and text.
struct Read {
    std::string key;
    bool null = false;
    std::string text;
};

// What the full parser makes of `text` as a table: its entries when it is an object of texts
// and nulls, else nullopt.
std::optional<std::vector<Read>> full_parse(std::string_view text) {
    nlohmann::json doc;
    try {
        doc = parse_json_text(text);
    } catch (const JsonTextError&) {
        return std::nullopt;
    }
    if (!doc.is_object()) return std::nullopt;
    std::vector<Read> entries;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) entries.push_back({key, false, value.get<std::string>()});
        else if (value.is_null()) entries.push_back({key, true, {}});
        else return std::nullopt;
    }
    return entries;
}

// What the one-pass reader makes of `text` (read from a copy, which it decodes in place).
std::optional<std::vector<Read>> flat_read(std::string_view text) {
    std::string copy(text);
    auto flat = read_flat_table(copy);
    if (!flat) return std::nullopt;
    std::vector<Read> entries;
    for (const auto& e : *flat) entries.push_back({std::string(e.key), e.kind == TableEntry::Kind::Null, std::string(e.text)});
    return entries;
}

// The table that `entries` make, by key (the last of a key given twice counts).
std::string show(const std::optional<std::vector<Read>>& entries) {
    if (!entries) return "(left to the full parser)";
    std::map<std::string, std::string> table;
    for (const auto& e : *entries) table[e.key] = e.null ? "=null" : "=" + e.text;
    std::string out;
    for (const auto& [key, value] : table) out += "[" + key + value + "]";
    return out;
}

// The reader either leaves `text` alone or reads what the full parser reads.
void expect_agrees(std::string_view text) {
    auto flat = flat_read(text);
    if (!flat) return;
    auto full = full_parse(text);
    ASSERT_TRUE(full.has_value()) << "taken, but the full parser refuses it: " << text;
    EXPECT_EQ(show(flat), show(full)) << text;
}

TEST(FlatTableTest, ReadsTablesOfTextsAsTheFullParserDoes) {
    struct Case {
        std::string text;
        std::string read;  // as show() prints it
    };
    const Case cases[] = {
        {R"({})", ""},
        {" \n\t{ \"b\" : \"two\" ,\r\n \"a\":\"one\" } \n", "[a=one][b=two]"},
        {R"({"k": null, "j": "x"})", "[j=x][k=null]"},
        {R"({"k": "first", "k": "second"})", "[k=second]"},
        {R"({"": ""})", "[=]"},
        {R"({"e": "\" \\ \/ \b \f \n \r \t"})", "[e=\" \\ / \b \f \n \r \t]"},
        {R"({"u": "\u00e9\u20AC\ud83d\ude00\u0041"})", "[u=é€😀A]"},
        {R"({"n": "a\u0000b"})", std::string("[n=a\0b]", 7)},
        {"{\"utf8\": \"coraz\xC3\xB3n \xE2\x82\xAC \xF0\x9F\x98\x80\"}", "[utf8=corazón € 😀]"},
    };
    for (const auto& c : cases) {
        auto flat = flat_read(c.text);
        ASSERT_TRUE(flat.has_value()) << c.text;
        EXPECT_EQ(show(flat), c.read) << c.text;
        expect_agrees(c.text);
    }
}

TEST(FlatTableTest, LeavesEverythingElseToTheFullParser) {
    const std::string cases[] = {
        "", "[]", "\"text\"", "{", "{\"a\"}", "{\"a\": }", "{\"a\": \"x\",}", "{\"a\": \"x\"} {}",
        std::string("{\"a\": \"x\"}\0", 11), "{\"a\": 1}", "{\"a\": true}", "{\"a\": [\"x\"]}", "{\"a\": {\"b\": \"c\"}}",
        "{\"a\": nul}", "{\"a\": \"unterminated}", "{\"a\": \"tab\tinside\"}", "{\"a\": \"\\x\"}",
        "{\"a\": \"\\u12\"}", "{\"a\": \"\\ud83d\"}", "{\"a\": \"\\ude00\"}", "{\"a\": \"\\ud83d\\u0041\"}",
        "\xEF\xBB\xBF{\"a\": \"bom\"}", "{\"a\": \"\xC0\xAF\"}", "{\"a\": \"\xE0\x80\xAF\"}", "{\"a\": \"\xED\xA0\x80\"}",
        "{\"a\": \"\xF4\x90\x80\x80\"}", "{\"a\": \"\x80\"}", "{\"a\": \"\xC3\"}", "{a: \"x\"}", "{'a': 'x'}",
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(flat_read(text).has_value()) << text;
        expect_agrees(text);
    }
}

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(FlatTableTest, EveryShippedTableIsReadInOnePass) {
    int files = 0;
    for (const char* folder : {"en", "es", "latin"}) {
        for (const auto& file : table_files(std::filesystem::path(SOMA_SOURCE_DIR) / "content" / folder)) {
            std::string text = file_text(file);
            auto flat = flat_read(text);
            ASSERT_TRUE(flat.has_value()) << file;
            EXPECT_EQ(show(flat), show(full_parse(text))) << file;
            ++files;
        }
    }
    EXPECT_GT(files, 20);
}

TEST(FlatTableTest, DamagedCopiesAreReadAsTheFullParserReadsThem) {
    const std::string sample = "{\"a.title\": \"Caf\xC3\xA9 \\u00e9\\\"\\n\", \"b\": null,\n \"a.title\": \"\xF0\x9F\x98\x80 x\"}";
    const char kBytes[] = "{}[]\":,\\ nul\0\t\n\xC3\xA9\xF0\x80\xBFu0d8Ae";
    const std::string bytes(kBytes, sizeof kBytes - 1);
    std::mt19937 random(17);
    for (int round = 0; round < 20000; ++round) {
        std::string text = sample;
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
            std::size_t at = random() % (text.size() + 1);
            char byte = bytes[random() % bytes.size()];
            switch (random() % 3) {
                case 0: text.insert(at, 1, byte); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = byte; break;
            }
        }
        expect_agrees(text);
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace soma
