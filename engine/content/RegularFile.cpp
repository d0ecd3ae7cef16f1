#include "engine/content/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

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

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// errno's text, read at once: a clean-up call after the failure may change errno.
std::string Cause(int err) { return std::strerror(err); }

bool WriteAll(int fd, std::string_view bytes, int& err) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::FILE* RegularFile::OpenOutput(const std::string& path, bool append, std::string& error) {
    // Not emptied at open: only a file that turns out to be a regular one is emptied.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : 0), 0644);
    if (fd < 0) {
        // A FIFO that nobody reads refuses a non-blocking writer.
        if (errno == ENXIO) error = KindOf(S_IFIFO);
        else if (errno == EISDIR) error = KindOf(S_IFDIR);
        else error = "cannot open the file (" + Cause(errno) + ")";
        return nullptr;
    }
    Descriptor file{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = "cannot open the file (" + Cause(errno) + ")";
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = KindOf(info.st_mode);
        return nullptr;
    }
    if ((!append && ::ftruncate(fd, 0) != 0) || ::fcntl(fd, F_SETFL, append ? O_APPEND : 0) != 0) {
        error = "cannot write the file (" + Cause(errno) + ")";
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, append ? "a" : "w");
    if (!stream) {
        error = "cannot open the file (" + Cause(errno) + ")";
        return nullptr;
    }
    file.fd = -1; // the stream owns it now
    return stream;
}

std::filesystem::path RegularFile::TempPathFor(const std::filesystem::path& path) {
    return path.string() + ".tmp";
}

bool RegularFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = KindOf(info.st_mode);
        return false;
    }
    const std::filesystem::path temp = TempPathFor(path);
    // Whatever is at the temporary name is a leftover (a killed run's file, or something put
    // there to make the write wait): it goes, and the file is made afresh.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove the leftover " + temp.string() + " (" + Cause(errno) + ")";
        return false;
    }
    Descriptor file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644)};
    if (file.fd < 0) {
        error = "cannot write " + temp.string() + " (" + Cause(errno) + ")";
        return false;
    }
    auto failed = [&](const char* what, int err) {
        error = std::string("cannot ") + what + " " + temp.string() + " (" + Cause(err) + ")";
        ::unlink(temp.c_str());
        return false;
    };
    int err = 0;
    if (!WriteAll(file.fd, bytes, err)) return failed("write", err);
    if (::fsync(file.fd) != 0) return failed("sync", errno);
    const int fd = std::exchange(file.fd, -1);
    if (::close(fd) != 0) return failed("close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failed("rename", errno);
    // The rename itself lasts once the folder is synced; a folder that cannot be synced (some
    // file systems refuse it) still holds the whole new file.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

RegularFile::Result RegularFile::Read(const std::string& path, std::size_t maxBytes) {
    Result out;
    // O_NONBLOCK: opening a FIFO that nobody writes would otherwise wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        out.missing = errno == ENOENT || errno == ENOTDIR;
        out.error = out.missing ? "file not found" : std::string("cannot open the file (") + std::strerror(errno) + ")";
        return out;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        out.error = std::string("cannot read the file (") + std::strerror(errno) + ")";
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.error = KindOf(info.st_mode);
        return out;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    }
    try {
        out.text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[64 * 1024];
        while (true) {
            ssize_t got = ::read(file.fd, buffer, sizeof buffer);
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
    if (!out.error.empty()) out.text.clear();
    return out;
}

} // namespace engine
