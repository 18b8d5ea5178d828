#include "platform/flat_table.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace soma {

namespace {

// The bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Whether the bytes [at, at + size) are all plain, checked eight at a time: no byte of 0x80
// or more, none below 0x20, no backslash (the quote is where the run ends).
bool all_plain(const char* at, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, at + i, 8);
        std::uint64_t high = word & kHighs;
        std::uint64_t control = (word - kOnes * 0x20) & ~word & kHighs;  // some byte below 0x20
        std::uint64_t slash = word ^ (kOnes * '\\');
        std::uint64_t backslash = (slash - kOnes) & ~slash & kHighs;     // some byte a backslash
        if (high | control | backslash) return false;
    }
    for (; i < size; ++i)
        if (!kPlain[static_cast<unsigned char>(at[i])]) return false;
    return true;
}

// A cursor over the text; every reader returns false where the fast path gives up.
class FlatReader {
public:
    explicit FlatReader(std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool read(std::vector<TableEntry>& entries) {
        skip_space();
        if (!take('{')) return false;
        skip_space();
        if (take('}')) return at_end();
        for (;;) {
            TableEntry entry;
            skip_space();
            if (!take('"') || !read_string(entry.key)) return false;
            skip_space();
            if (!take(':')) return false;
            skip_space();
            if (take('"')) {
                if (!read_string(entry.text)) return false;
            } else if (take_word("null")) {
                entry.kind = TableEntry::Kind::Null;
            } else {
                return false;  // a number, a list, an object...: the full parser's case
            }
            entries.push_back(std::move(entry));
            skip_space();
            if (take('}')) return at_end();
            if (!take(',')) return false;
        }
    }

private:
    bool at_end() {
        skip_space();
        return at_ == end_;
    }
    void skip_space() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    bool take_word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // The rest of a string after its opening quote, decoded in place: `out` views the result.
    bool read_string(std::string_view& out) {
        char* const start = at_;
        // Most strings are plain up to their closing quote: nothing to decode.
        if (auto* quote = static_cast<char*>(std::memchr(at_, '"', static_cast<std::size_t>(end_ - at_)))) {
            if (all_plain(at_, static_cast<std::size_t>(quote - at_))) {
                out = std::string_view(start, static_cast<std::size_t>(quote - start));
                at_ = quote + 1;
                return true;
            }
        }
        char* write = at_;  // the decoded text so far is [start, write); write never passes at_
        for (;;) {
            char* run = at_;
            while (at_ != end_ && kPlain[static_cast<unsigned char>(*at_)]) ++at_;
            if (write != run) std::memmove(write, run, static_cast<std::size_t>(at_ - run));
            write += at_ - run;
            if (at_ == end_) return false;
            auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                out = std::string_view(start, static_cast<std::size_t>(write - start));
                return true;
            }
            if (c < 0x20) return false;  // a control character must be escaped
            if (c == '\\') {
                if (!read_escape(write)) return false;
            } else if (!read_utf8(write)) {
                return false;
            }
        }
    }

    bool read_escape(char*& write) {
        ++at_;  // the backslash
        if (at_ == end_) return false;
        char c = *at_++;
        switch (c) {
            case '"': *write++ = '"'; return true;
            case '\\': *write++ = '\\'; return true;
            case '/': *write++ = '/'; return true;
            case 'b': *write++ = '\b'; return true;
            case 'f': *write++ = '\f'; return true;
            case 'n': *write++ = '\n'; return true;
            case 'r': *write++ = '\r'; return true;
            case 't': *write++ = '\t'; return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t code = 0;
        if (!read_hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!take('\\') || !take('u') || !read_hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        // Six bytes of escape (twelve for a pair) make at most three bytes (four): in place.
        write_utf8(write, code);
        return true;
    }

    bool read_hex4(std::uint32_t& code) {
        if (end_ - at_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            char c = *at_++;
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return false;
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    static void write_utf8(char*& write, std::uint32_t code) {
        if (code < 0x80) {
            *write++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *write++ = static_cast<char>(0xC0 | (code >> 6));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *write++ = static_cast<char>(0xE0 | (code >> 12));
            *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *write++ = static_cast<char>(0xF0 | (code >> 18));
            *write++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence (no overlong form, no surrogate, nothing past U+10FFFF),
    // copied as it is.
    bool read_utf8(char*& write) {
        auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
        auto tail = [&](std::ptrdiff_t i) { return byte(i) >= 0x80 && byte(i) <= 0xBF; };
        unsigned char lead = byte(0);
        std::ptrdiff_t left = end_ - at_;
        std::ptrdiff_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            if (left < 2 || !tail(1)) return false;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (left < 3) return false;
            unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
            if (byte(1) < low || byte(1) > high || !tail(2)) return false;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (left < 4) return false;
            unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
            if (byte(1) < low || byte(1) > high || !tail(2) || !tail(3)) return false;
        } else {
            return false;
        }
        if (write != at_) std::memmove(write, at_, static_cast<std::size_t>(length));
        write += length;
        at_ += length;
        return true;
    }

    char* at_;
    char* end_;
};

}  // namespace

std::optional<std::vector<TableEntry>> read_flat_table(std::string& text) {
    std::vector<TableEntry> entries;
    entries.reserve(text.size() / 48);  // a shipped table's entries average over 100 bytes
    if (!FlatReader(text).read(entries)) return std::nullopt;
    return entries;
}

}  // namespace soma
