// Durable files: read a bounded regular file, replace a file so that a crash leaves the old or
// the new one, and set a damaged file aside. Shared by every store that keeps a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace soma {

// What read_regular_file found.
struct FileRead {
    std::string text;
    bool missing = false;  // no file (or no folder): a fresh data folder, not a fault
    std::string problem;   // "" when read; else why not ("is not a regular file", ...)
};

// Reads `file` whole when it is a regular file of at most `max_bytes`.
FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes);

// Replaces `file` with `text`: a temporary file beside it, flushed, renamed over it, and the
// folder flushed (the folder is created when missing). Returns "" or what failed.
std::string write_file_durably(const std::filesystem::path& file, const std::string& text);

// Renames a damaged `file` to FILE.damaged (or .damaged-2, ...). Returns what became of it,
// "kept it as PATH" or "could not move it aside (REASON)", for the one report line.
std::string set_aside_damaged(const std::filesystem::path& file);

}  // namespace soma
