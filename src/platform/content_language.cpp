/*
 * Finds language folders by filtering directory names through the code check.
 */
#include "platform/content_language.hpp"

#include <algorithm>

namespace soma {

namespace {

bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool is_language_code(std::string_view code) {
    size_t letters = 0;
    while (letters < code.size() && lower(code[letters])) ++letters;
    if (letters < 2 || letters > 3) return false;
    std::string_view region = code.substr(letters);
    // "pt-BR" leaves "-BR" after two letters and passes; "pt-br" and "pt-" fail.
    return region.empty() || (region.size() == 3 && region[0] == '-' && upper(region[1]) && upper(region[2]));
}

std::vector<std::string> available_languages(const std::filesystem::path& content_dir) {
    std::vector<std::string> found;
    std::error_code ec;
    // A folder that cannot be opened yields no entries, so the result is empty rather than an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(content_dir, ec)) {
        std::string name = entry.path().filename().string();
        if (is_language_code(name) && entry.is_directory(ec) && !entry.is_symlink(ec)) found.push_back(name);
    }
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        // Exactly one side is the base language here, and it goes first: de, en, es becomes en,
        // de, es.
        if ((a == kBaseLanguage) != (b == kBaseLanguage)) return a == kBaseLanguage;
        return a < b;
    });
    return found;
}

}  // namespace soma
