// JSON text from files: a bounded nesting depth, nothing after the document (a NUL byte
// included), and every fault reported by line and column.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace soma {

// Deeper nesting than any file of the app needs; the limit keeps every recursive walk over a
// parsed document (building, checking, printing) far from the end of the stack.
inline constexpr int kMaxJsonDepth = 64;

// "line 3, column 7: not valid JSON: unexpected '}'"; the caller adds the file name.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses `text` as one JSON document nested at most `max_depth` deep; throws JsonTextError.
nlohmann::json parse_json_text(std::string_view text, int max_depth = kMaxJsonDepth);

// Reads a small file of the app's own: `text` must be a JSON object whose field `marker` is
// `version`. Returns "" and sets `doc`, else what is wrong, for the caller to put after the
// file's name: "is empty", "is not valid JSON ...", "is not <what> of this version".
std::string read_versioned_json(std::string_view text, const char* marker, int version, std::string_view what,
                                nlohmann::json& doc);

// The checks parse_json_text makes before it parses, for readers that parse on their own:
// no NUL byte (throws JsonTextError naming the place) ...
void check_no_nul_byte(std::string_view text);
// ... and no nesting deeper than `max_depth` (throws JsonTextError naming the place).
void check_json_depth(std::string_view text, int max_depth = kMaxJsonDepth);

// The library's fault in parsing `text` as one line: by line and column where it has a place.
JsonTextError json_text_error(std::string_view text, const nlohmann::json::exception& error);

// The byte where nesting first goes deeper than `max_depth` (brackets inside strings do not
// count), or npos: for JSON that another library parses.
std::size_t json_too_deep_at(std::string_view text, int max_depth = kMaxJsonDepth);

// "line L, column C" of byte `byte` in `text` (both counted from 1).
std::string line_and_column(std::string_view text, std::size_t byte);

// A short description of a value's kind for messages ("a list", "the number 5"), never the
// value whole: a message stays short whatever the document holds.
std::string describe_json(const nlohmann::json& value);

}  // namespace soma
