#include "platform/table_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/json_text.hpp"

namespace soma {

namespace {

// Reads the bytes of `file` into `text`; returns "" or the problem.
std::string read_table_text(const std::filesystem::path& file, std::string& text) {
    // O_NOFOLLOW: a planted link is refused rather than read through.
    // O_NONBLOCK: a FIFO put in place after the folder was listed is refused, not waited on.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ELOOP ? "is a link, not a regular file" : std::string("cannot be opened: ") + std::strerror(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return "is not a regular file";
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxTableFileBytes) {
        ::close(fd);
        return "is larger than " + std::to_string(kMaxTableFileBytes >> 20) + " MiB";
    }
    // Read straight into the text, the size fstat gave and one byte more, so that one read
    // and one at the end do for a file that keeps its size; one that grows is read on.
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t have = 0;
    for (;;) {
        if (have == text.size()) text.resize(std::min<size_t>(text.size() * 2, kMaxTableFileBytes + 1));
        ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return std::string("cannot be read: ") + std::strerror(error);
        }
        if (got == 0) break;
        have += static_cast<size_t>(got);
        if (have > kMaxTableFileBytes) break;  // grew while being read
    }
    ::close(fd);
    text.resize(have);
    if (text.size() > kMaxTableFileBytes) return "is larger than " + std::to_string(kMaxTableFileBytes >> 20) + " MiB";
    return "";
}

// Parses `text` with the full JSON parser; returns "" or the problem.
std::string parse_table_text(const std::string& text, nlohmann::json& doc) {
    try {
        doc = parse_json_text(text);  // bounded nesting, nothing after the document
    } catch (const JsonTextError& error) {
        return std::string("is not a JSON object of key to text: ") + error.what();
    }
    if (!doc.is_object()) return "is not a JSON object of key to text";
    return "";
}

}  // namespace

std::string read_table_file(const std::filesystem::path& file, nlohmann::json& doc) {
    std::string text;
    if (auto problem = read_table_text(file, text); !problem.empty()) return problem;
    return parse_table_text(text, doc);
}

std::string read_table_entries(const std::filesystem::path& file, std::string& text, std::vector<TableEntry>& entries) {
    entries.clear();
    if (auto problem = read_table_text(file, text); !problem.empty()) return problem;
    if (auto flat = read_flat_table(text)) {
        entries = std::move(*flat);
        return "";
    }
    // Not plainly a table of texts: the full parser takes it or names the fault and its place.
    // The reader may have decoded part of the text in place, so it is read afresh.
    text.clear();
    if (auto problem = read_table_text(file, text); !problem.empty()) return problem;
    nlohmann::json doc;
    if (auto problem = parse_table_text(text, doc); !problem.empty()) return problem;
    // The decoded keys and texts, laid out in `text`, which the entries view: reserved whole
    // first, so that nothing moves while they are appended.
    std::size_t total = 0;
    for (const auto& [key, value] : doc.items()) total += key.size() + (value.is_string() ? value.get_ref<const std::string&>().size() : 0);
    text.clear();
    text.reserve(total);
    auto keep = [&text](const std::string& part) {
        std::size_t at = text.size();
        text += part;
        return std::string_view(text.data() + at, part.size());
    };
    for (const auto& [key, value] : doc.items()) {
        TableEntry entry{keep(key), value.is_string() ? TableEntry::Kind::Text : value.is_null() ? TableEntry::Kind::Null : TableEntry::Kind::Other, {}};
        if (value.is_string()) entry.text = keep(value.get_ref<const std::string&>());
        entries.push_back(entry);
    }
    return "";
}

std::vector<std::filesystem::path> table_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec) && !entry.is_symlink(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace soma
