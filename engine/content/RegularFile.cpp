/*
 * Reads a file through a single descriptor: open it, check its kind and size, then read blocks
 * until the end. Failures come back as a phrase in Result.error, with the text left empty.
 */
#include "engine/content/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    return "is not a regular file";
}

// Closes the descriptor on every way out of Read, early returns included.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

RegularFile::Result RegularFile::Read(const std::string& path, std::size_t maxBytes) {
    Result out;
    // O_NONBLOCK: opening a FIFO that nobody writes would otherwise wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        // ENOTDIR means that a part of the path used as a folder is not one, so the file cannot
        // exist either.
        out.missing = errno == ENOENT || errno == ENOTDIR;
        out.error = out.missing ? "file not found" : std::string("cannot open the file (") + std::strerror(errno) + ")";
        return out;
    }
    struct stat info {};
    // Asking the descriptor rather than the path means the file checked is the file read, even if
    // the path is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0) {
        out.error = std::string("cannot read the file (") + std::strerror(errno) + ")";
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.error = KindOf(info.st_mode);
        return out;
    }
    // Refuses an oversized file before memory is reserved for it.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    }
    try {
        // The size is only a hint for the allocation; the loop runs until read returns 0.
        out.text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[64 * 1024];
        while (true) {
            ssize_t got = ::read(file.fd, buffer, sizeof buffer);
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                out.error = std::string("cannot read the file (") + std::strerror(errno) + ")";
                break;
            }
            if (got == 0) break;
            // The file may grow while it is read.
            if (out.text.size() + static_cast<std::size_t>(got) > maxBytes) {
                out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
                break;
            }
            out.text.append(buffer, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        out.error = "is too large to read into memory";
    }
    // Drops blocks read before a late fault, so that callers do not get part of a file.
    if (!out.error.empty()) out.text.clear();
    return out;
}

} // namespace engine
