// Safe file access for files that other programs may plant or damage: regular files only,
// bounded sizes, durable atomic replacement through an exclusive temporary, folder locks.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace soma {

// The outcome of reading a whole file.
struct FileRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Ok;
    std::string text;     // the file's bytes when ok()
    std::string problem;  // the fault, worded to follow the file name: "is not a regular file but a folder"
    bool ok() const { return status == Status::Ok; }
};

// Reads `file` whole when it is a regular file of at most `max_bytes`. Never blocks: a FIFO,
// device or socket is refused without waiting for a writer; links are followed for reading.
FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes);

// Replaces `file` by `text` durably and atomically: a fresh temporary beside it, created
// exclusively and never through a link, flushed, renamed over `file`, then the folder flushed.
// Creates the folder if needed. Returns "" on success, else the problem ("cannot ...: reason").
std::string write_file_atomically(const std::filesystem::path& file, std::string_view text);

// The prefix of the temporaries that write_file_atomically makes for `file` ("prefs.json.tmp.").
std::string temporary_prefix(const std::filesystem::path& file);

// Removes the temporaries of `file` left behind by writers that have died (or by this
// process); call it while holding the folder's lock. Returns how many it removed.
int remove_stale_temporaries(const std::filesystem::path& file);

// An exclusive advisory lock (flock) on a folder, held until destruction. Every writer of a
// shared data folder takes it around read-merge-write so no update is lost.
class FolderLock {
public:
    // Locks `folder`, waiting at most `wait` for another holder; see locked() and problem().
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Whether the lock is held.
    bool locked() const { return fd_ >= 0; }
    // Why it is not held ("is locked by another Soma", "cannot be opened: ...").
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace soma

namespace soma {

// Renames a damaged `file` to FILE.damaged (or .damaged-2, ...) for whoever wants to look at
// it. Returns what became of it, "kept it as PATH" or "could not move it aside (REASON)".
std::string set_aside_damaged(const std::filesystem::path& file);

}  // namespace soma
