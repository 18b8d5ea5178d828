#include "learn/text_match.hpp"

#include <algorithm>
#include <array>

namespace soma::learn {

namespace {

// The plain letter of a two-byte UTF-8 Latin-1 letter (0xC3 xx), or 0.
char plain_latin1(unsigned char second) {
    // U+00C0 .. U+00FF, upper case then lower case; a blank for the signs (multiply, divide).
    static constexpr std::string_view kTable =
        "aaaaaaaceeeeiiiidnooooo ouuuuyts"
        "aaaaaaaceeeeiiiidnooooo ouuuuyty";
    if (second < 0x80 || second > 0xBF) return 0;
    char c = kTable[second - 0x80];
    return c == ' ' ? 0 : c;
}

std::string fold_spelling(std::string word) {
    // "oe" and "ae" inside a word are the British spellings of "e" (oedema, haemorrhage).
    std::string out;
    out.reserve(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        if ((word[i] == 'o' || word[i] == 'a') && i + 1 < word.size() && word[i + 1] == 'e' && i + 2 < word.size()) {
            out += 'e';
            ++i;
        } else {
            out += word[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> match_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(fold_spelling(std::move(word)));
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') word += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) word += static_cast<char>(c);
        else if (c == '\'' ) continue;  // "heart's" is one word
        else if (c == 0xC3 && i + 1 < text.size()) {
            char plain = plain_latin1(static_cast<unsigned char>(text[i + 1]));
            ++i;
            if (plain) word += plain;
            else flush();
        } else {
            flush();
        }
    }
    flush();
    return words;
}

std::string match_form(std::string_view text) {
    std::string joined;
    for (const auto& word : match_words(text)) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

int spelling_distance(std::string_view a, std::string_view b, int limit) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    if (std::abs(n - m) > limit) return limit + 1;
    if (m > 63) return a == b ? 0 : limit + 1;  // words that long are matched exactly only
    // Three rows of the optimal-string-alignment table; a row whose least value already
    // exceeds the limit ends the search.
    std::array<int, 65> before{}, previous{}, current{};
    for (int j = 0; j <= m; ++j) previous[j] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int row_least = current[0];
        for (int j = 1; j <= m; ++j) {
            int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int value = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) value = std::min(value, before[j - 2] + 1);
            current[j] = value;
            row_least = std::min(row_least, value);
        }
        if (row_least > limit) return limit + 1;
        before = previous;
        previous = current;
    }
    return std::min(previous[m], limit + 1);
}

int spelling_allowance(std::size_t length) {
    if (length < 4) return 0;
    return length <= 7 ? 1 : 2;
}

}  // namespace soma::learn
