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
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return std::string("cannot be read: ") + std::strerror(error);
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > kMaxTableFileBytes) break;  // grew while being read
    }
    ::close(fd);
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

std::string read_table_entries(const std::filesystem::path& file, std::vector<TableEntry>& entries) {
    std::string text;
    if (auto problem = read_table_text(file, text); !problem.empty()) return problem;
    if (auto flat = read_flat_table(text)) {
        entries = std::move(*flat);
        return "";
    }
    // Not plainly a table of texts: the full parser takes it or names the fault and its place.
    nlohmann::json doc;
    if (auto problem = parse_table_text(text, doc); !problem.empty()) return problem;
    entries.clear();
    for (auto& [key, value] : doc.items()) {
        TableEntry entry{key, value.is_string() ? TableEntry::Kind::Text : value.is_null() ? TableEntry::Kind::Null : TableEntry::Kind::Other, {}};
        if (value.is_string()) entry.text = value.get<std::string>();
        entries.push_back(std::move(entry));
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
