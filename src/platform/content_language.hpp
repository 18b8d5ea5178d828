// The languages of the string tables: their codes, the folders that hold them, and the one
// every other language falls back to.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace soma {

// The language every text is written in first; a key missing in another language shows this.
inline constexpr const char* kBaseLanguage = "en";

// Whether `code` is a language code a folder may be named after: two or three lower-case
// letters ("en", "es"), optionally "-" and a two-letter region ("pt-BR"). Nothing else can reach
// the file system through a language name.
bool is_language_code(std::string_view code);

// The languages that `content_dir` has a folder for, sorted, the base language first.
std::vector<std::string> available_languages(const std::filesystem::path& content_dir);

}  // namespace soma
