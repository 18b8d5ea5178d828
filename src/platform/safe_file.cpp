/*
 * Reads and replaces whole files through POSIX calls, wording failures as phrases that can follow
 * the file's name in a report. A writer takes a FolderLock, reads the current file, merges its
 * changes and passes the result to write_file_atomically. Temporaries carry the writer's pid in
 * their names, and remove_stale_temporaries reads it back to tell leftovers from a running
 * writer's work. A file whose contents turn out to be damaged is renamed by set_aside_damaged, so
 * the next write starts fresh without destroying it.
 */
#include "platform/safe_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <thread>
#include <utility>

namespace soma {

namespace {

std::string reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "is not a regular file but a folder";
    if (S_ISFIFO(mode)) return "is not a regular file but a pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is not a regular file but a device";
    if (S_ISSOCK(mode)) return "is not a regular file but a socket";
    return "is not a regular file";
}

// Sole owner of a file descriptor, so the early returns below close it. release() gives up
// ownership and leaves -1 behind, which the destructor skips; copying is deleted because two
// owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// One write may take only part of the text: if 10 bytes are asked for and 4 are taken, done
// becomes 4 and the next call sends the remaining 6. On failure errno is left for the caller to
// word.
bool write_all(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// A rename lives in the folder's entries, not in the file, so the folder needs its own fsync for
// the new name to survive a power loss.
bool sync_folder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
    auto parent = file.parent_path();
    // A bare name such as "prefs.json" has an empty parent, which open would reject; "." names the
    // same folder.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// The writer's pid in a temporary's name ("prefs.json.tmp.123" or "prefs.json.tmp.123.2").
bool pid_in(std::string_view suffix, pid_t& pid) {
    long value = 0;
    auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), value);
    if (error != std::errc() || end == suffix.data() || value <= 0) return false;
    // The digits must run to the end or to a dot: "123" and "123.2" both give 123, while "123abc"
    // is refused as somebody else's file.
    if (end != suffix.data() + suffix.size() && *end != '.') return false;
    pid = static_cast<pid_t>(value);
    return true;
}

}  // namespace

FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes) {
    FileRead out;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        int error = errno;
        // ENOTDIR means that a part of the path is a plain file, so nothing can exist beneath it;
        // it counts as missing too.
        if (error == ENOENT || error == ENOTDIR) {
            out.status = FileRead::Status::Missing;
            out.problem = "does not exist";
        } else {
            out.status = FileRead::Status::Unreadable;
            out.problem = error == ELOOP ? "is a loop of links" : reason("cannot be opened", error);
        }
        return out;
    }
    struct stat info {};
    // The open descriptor is examined, not the path, so the type and size belong to the very file
    // that is read even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        out.status = FileRead::Status::Unreadable;
        out.problem = reason("cannot be examined", errno);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.status = FileRead::Status::NotRegular;
        out.problem = kind_of(info.st_mode);
        return out;
    }
    auto too_large = [&] {
        out.status = FileRead::Status::TooLarge;
        out.problem = "is larger than the limit of " + std::to_string(max_bytes) + " bytes";
        out.text.clear();
        return out;
    };
    // Refusing by the reported size first avoids reserving memory for a huge file.
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return too_large();
    // Regular files never block, but the flag is cleared so reads do not return EAGAIN.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    out.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            out.status = FileRead::Status::Unreadable;
            out.problem = reason("cannot be read", errno);
            out.text.clear();
            return out;
        }
        if (got == 0) break;
        // The file may grow while it is read: the limit holds for what is read, not the size seen.
        if (out.text.size() + static_cast<size_t>(got) > max_bytes) return too_large();
        out.text.append(buffer, static_cast<size_t>(got));
    }
    return out;
}

std::string temporary_prefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp."; }

std::string write_file_atomically(const std::filesystem::path& file, std::string_view text) {
    const auto folder = folder_of(file);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The temporary sits in the target's own folder because rename cannot cross file systems.
    const std::string base = (folder / temporary_prefix(file)).string() + std::to_string(::getpid());
    // O_EXCL|O_NOFOLLOW: a file or link planted at the temporary's name is never written
    // through; another name is tried instead.
    std::string temp;
    int fd = -1;
    int error = 0;
    // Tries up to 16 names: for pid 123 the suffixes are 123, then 123.1 up to 123.15. Only a name
    // that is already taken leads to another try; other errors would repeat, so they end the loop.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = attempt == 0 ? base : base + "." + std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        error = errno;
        if (fd < 0 && error != EEXIST) break;
    }
    if (fd < 0) return reason("cannot create the temporary file", error);
    Descriptor out(fd);
    std::string problem;
    if (!write_all(out.get(), text)) problem = reason("cannot write the temporary file", errno);
    else if (::fsync(out.get()) != 0) problem = reason("cannot flush the temporary file", errno);
    // Closed by hand because close can report a late write error, which the destructor would drop.
    // It runs even after an earlier failure, but the first problem is the one kept.
    if (::close(out.release()) != 0 && problem.empty()) problem = reason("cannot close the temporary file", errno);
    // rename replaces a link at `file` itself, never the file it points to.
    if (problem.empty() && ::rename(temp.c_str(), file.c_str()) != 0) problem = reason("cannot replace the file", errno);
    // Up to here the old file is intact, so dropping the temporary undoes the attempt.
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    // The new text is already in place at this point; a problem returned here means only that the
    // rename may not outlast a crash.
    if (!sync_folder(folder)) return reason("cannot flush the folder", errno);
    return "";
}

int remove_stale_temporaries(const std::filesystem::path& file) {
    const std::string prefix = temporary_prefix(file);
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields an empty range, so the result is 0 instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_of(file), ec)) {
        const std::string name = entry.path().filename().string();
        pid_t pid = 0;
        if (!name.starts_with(prefix) || !pid_in(std::string_view(name).substr(prefix.size()), pid)) continue;
        // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone:
        // EPERM means it runs under another user, so its file stays. This process's own pid counts
        // as dead, hence the need to hold the folder's lock.
        bool dead = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
        // unlink removes a planted link itself, never what it points to.
        if (dead && ::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        problem_ = reason("cannot be opened for locking", errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The lock is polled without blocking, since a blocking flock has no time limit. The
        // deadline is checked after the attempt, so a wait of 0 still tries once.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd.release();
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            problem_ = reason("cannot be locked", errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            problem_ = "is locked by another Soma that is writing to it";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

}  // namespace soma

namespace soma {

std::string set_aside_damaged(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path candidate = file.string() + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        // symlink_status looks at the link itself, so a dangling link also counts as taken and is
        // not overwritten by the rename.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
        std::filesystem::rename(file, candidate, ec);
        return ec ? "could not move it aside (" + ec.message() + ")" : "kept it as " + candidate.string();
    }
    return "could not move it aside (too many damaged copies already)";
}

}  // namespace soma
