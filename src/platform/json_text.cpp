#include "platform/json_text.hpp"

namespace soma {

size_t json_too_deep_at(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

namespace {

// The library quotes the token it stopped at, which may be the whole rest of the file.
std::string shortened(std::string text) {
    constexpr size_t kMost = 160;
    if (text.size() > kMost) text = text.substr(0, kMost) + "...";
    return text;
}

}  // namespace

std::string line_and_column(std::string_view text, std::size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void check_no_nul_byte(std::string_view text) {
    // The parser takes a NUL byte for the end of the text and would ignore what follows it.
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonTextError(line_and_column(text, nul) + ": not valid JSON: a NUL byte (only text may follow here)");
}

void check_json_depth(std::string_view text, int max_depth) {
    if (auto deep = json_too_deep_at(text, max_depth); deep != std::string_view::npos)
        throw JsonTextError(line_and_column(text, deep) + ": nested deeper than " + std::to_string(max_depth) + " levels");
}

nlohmann::json parse_json_text(std::string_view text, int max_depth) {
    check_no_nul_byte(text);
    check_json_depth(text, max_depth);
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw json_text_error(text, error);
    }
}

JsonTextError json_text_error(std::string_view text, const nlohmann::json::exception& error) {
    std::string what = error.what();
    if (const auto* parse_error = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        // The parser reports the byte just past the fault; step back onto it.
        size_t byte = parse_error->byte > 0 ? parse_error->byte - 1 : 0;
        auto colon = what.rfind(": ");
        return JsonTextError(line_and_column(text, byte) + ": not valid JSON: " +
                             shortened(colon == std::string::npos ? what : what.substr(colon + 2)));
    }
    // A number too large for a double is reported without a position.
    auto bracket = what.find("] ");
    return JsonTextError("not valid JSON: " + shortened(bracket == std::string::npos ? what : what.substr(bracket + 2)));
}

std::string describe_json(const nlohmann::json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_null()) return "null";
    return "the number " + value.dump();
}

std::string read_versioned_json(std::string_view text, const char* marker, int version, std::string_view what,
                                nlohmann::json& doc) {
    if (text.empty()) return "is empty";
    try {
        doc = parse_json_text(text);
    } catch (const JsonTextError& error) {
        return std::string("is not valid JSON (cut short or damaged): ") + error.what();
    }
    // Compared as JSON, so that a marker of another type is a mismatch, not a throw.
    if (!doc.is_object() || !doc.contains(marker) || doc[marker] != version)
        return "is not " + std::string(what) + " of this version";
    return "";
}

}  // namespace soma
