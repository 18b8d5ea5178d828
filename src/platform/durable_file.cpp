/*
 * Reads whole files under a size limit, replaces them in an order that a crash cannot leave half
 * done, and renames damaged ones out of the way. Failures come back as text and not as exceptions
 * for the system calls made here, with errno worded by one helper. A write goes through the
 * file-local helpers in turn: a fresh temporary file, a complete write, a flush, the rename, then
 * a flush of the folder. No state is kept between calls.
 */
#include "platform/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace soma {

namespace {

// Takes the reason from errno, which a later close or unlink may overwrite, so write failures are
// worded before the temporary file is closed.
std::string system_error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        // A write may take only part of the text: if 4 of 10 bytes go out, the next round starts
        // at offset 4 with 6 left.
        done += static_cast<size_t>(put);
    }
    return true;
}

bool sync_folder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Creates the temporary file afresh: a file or a link left at that name (a crashed writer with
// the same process id, or a planted link) is removed, never written through.
int create_temporary(const std::filesystem::path& temp) {
    // The second try follows the removal of a leftover; an error other than EEXIST returns at
    // once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
        ::unlink(temp.c_str());
    }
    return -1;
}

}  // namespace

FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes) {
    FileRead result;
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer, so the type check below can
    // reject it.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) result.missing = true;  // no file, or not even its folder
        else result.problem = system_error("cannot be opened");
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.problem = "is not a regular file";
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > max_bytes) {
        ::close(fd);
        result.problem = "is larger than " + std::to_string(max_bytes) + " bytes";
        return result;
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.problem = system_error("cannot be read");
            break;
        }
        if (got == 0) break;
        result.text.append(buffer, static_cast<size_t>(got));
        if (result.text.size() > max_bytes) {  // it grew while being read
            result.problem = "is larger than " + std::to_string(max_bytes) + " bytes";
            break;
        }
    }
    ::close(fd);
    // A failed read hands back no partial text.
    if (!result.problem.empty()) result.text.clear();
    return result;
}

std::string write_file_durably(const std::filesystem::path& file, const std::string& text) {
    const auto folder = file.parent_path();
    const std::filesystem::path temp = file.string() + ".tmp." + std::to_string(::getpid());
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Write a temporary file, flush it to the device, then rename it over the old file and
    // flush the folder: a crash at any point leaves either the old file or the new one.
    std::string problem;
    int fd = create_temporary(temp);
    if (fd < 0) return system_error("cannot create the temporary file");
    if (!write_all(fd, text)) problem = system_error("cannot write the temporary file");
    else if (::fsync(fd) != 0) problem = system_error("cannot flush the temporary file");
    // An earlier write or flush error is kept, since it is the cause to report.
    if (::close(fd) != 0 && problem.empty()) problem = system_error("cannot close the temporary file");
    if (problem.empty() && ::rename(temp.c_str(), file.c_str()) != 0) problem = system_error("cannot replace the file");
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    // The rename has already happened here, so this error means the new text is in place but may
    // not outlast a power loss.
    if (!sync_folder(folder)) return system_error("cannot flush the folder");
    return "";
}

std::string set_aside_damaged(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path candidate = file.string() + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        // symlink_status looks at the link itself, so even a dangling link counts as a taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
        std::filesystem::rename(file, candidate, ec);
        return ec ? "could not move it aside (" + ec.message() + ")" : "kept it as " + candidate.string();
    }
    return "could not move it aside (too many damaged copies already)";
}

}  // namespace soma
