/*
 * Wraps one system file handle, written once on Win32 calls and once on POSIX ones, with the same
 * contract for both. An open returns an object in any case: the caller checks IsOpen, then reads
 * the stored error, the missing flag or the refused kind. Opening does not prove that the path is
 * a regular file, so Stat is there to tell before data is read, emptied or written. The handle has
 * one owner, which closes it, until ToStream passes it to a C stream. Replace, Remove and
 * SyncFolder work on paths and report through their arguments instead.
 */
#include "engine/platform/NativeFile.h"

#include <cerrno>
#include <random>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "engine/platform/WideText.h"
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

// The source is left closed, so its destructor does not close the handle that moved here.
NativeFile::NativeFile(NativeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)), path_(std::move(other.path_)),
      error_(std::move(other.error_)), missing_(other.missing_), refused_(other.refused_) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
    if (this != &other) {
        // The file held until now is closed first, or its handle would leak. The self-assignment
        // check above keeps this from closing the very handle being kept.
        Close();
        handle_ = std::exchange(other.handle_, kClosed);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        missing_ = other.missing_;
        refused_ = other.refused_;
    }
    return *this;
}

NativeFile::~NativeFile() { Close(); }

std::string NativeFile::Describe(Kind kind) {
    switch (kind) {
    case Kind::Folder: return "is a folder, not a file";
    case Kind::Pipe: return "is a pipe, not a regular file";
    case Kind::Socket: return "is a socket, not a regular file";
    case Kind::Device: return "is a device, not a regular file";
    default: return "is not a regular file";
    }
}

#ifdef _WIN32

namespace {

std::string LastError() { return WideText::ErrorMessage(GetLastError()); }

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Other programs may read, write, rename or delete the file while it is open here.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

// Reads the thread's last error, so it must run before another system call can replace that code.
// It returns false to let callers fail in one statement.
bool NativeFile::Fail() {
    error_ = LastError();
    return false;
}

NativeFile NativeFile::Open(const std::filesystem::path& path, unsigned long access, unsigned long disposition,
                            unsigned long flags) {
    NativeFile file(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr));
    file.path_ = path;
    if (!file.IsOpen()) {
        const DWORD code = GetLastError();
        file.missing_ = IsMissing(code);
        file.error_ = WideText::ErrorMessage(code);
    }
    return file;
}

NativeFile NativeFile::OpenToRead(const std::filesystem::path& path) {
    // Backup semantics let a folder be opened too, so it is told apart instead of refused.
    return Open(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
}

NativeFile NativeFile::Create(const std::filesystem::path& path, bool exclusive) {
    return Open(path, GENERIC_WRITE, exclusive ? CREATE_NEW : CREATE_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT);
}

NativeFile NativeFile::OpenToWrite(const std::filesystem::path& path) {
    NativeFile file = Open(path, GENERIC_WRITE, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT);
    std::error_code ec;
    // Without backup semantics Windows refuses a folder with a general access error, so the path
    // itself is asked whether it is one.
    if (!file.IsOpen() && std::filesystem::is_directory(path, ec)) file.refused_ = Kind::Folder;
    return file;
}

NativeFile NativeFile::CreateUnique(const std::filesystem::path& folder, const std::string& prefix) {
    NativeFile file;
    // CREATE_NEW checks the name and creates the file in one step, so two programs cannot both get
    // the same one. After 100 taken names the last failure is returned.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        // Six letters or digits, as mkstemp makes them, so a sweep of leftovers knows them.
        static std::minstd_rand random(GetCurrentProcessId() ^ unsigned(GetTickCount64()));
        std::wstring name = WideText::From(prefix);
        for (int i = 0; i < 6; ++i)
            name += L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"[random() % 62];
        const std::filesystem::path path = folder / name;
        file = Open(path, GENERIC_WRITE, CREATE_NEW, 0);
        std::error_code ec;
        // Only a name another file took is worth another try.
        if (file.IsOpen() || !std::filesystem::exists(path, ec)) break;
    }
    return file;
}

// The handle's type is asked first because the file information below exists for disk files only.
// Pipes, devices and unknown types succeed with size 0.
bool NativeFile::Stat(Kind& kind, std::uint64_t& size) {
    size = 0;
    const DWORD type = GetFileType(handle_);
    if (type == FILE_TYPE_PIPE) {
        kind = Kind::Pipe;
        return true;
    }
    if (type == FILE_TYPE_CHAR) {
        kind = Kind::Device;
        return true;
    }
    if (type != FILE_TYPE_DISK) {
        kind = Kind::Other;
        return true;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle_, &info)) return Fail();
    // The folder test comes first: a folder that is also a reparse point counts as Folder, and
    // other reparse points as Other.
    kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder
           : (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Kind::Other
                                                                     : Kind::Regular;
    // The size arrives in two 32-bit halves: high 1 and low 5 give 4294967301 bytes.
    size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return true;
}

// Returns the bytes read, 0 at the end, or -1 with the error stored. One call may give less than
// was asked, so a caller that needs it all must loop.
long long NativeFile::Read(void* buffer, std::size_t size) {
    DWORD got = 0;
    // ReadFile counts in 32 bits. A plain cast would turn a request for 4 GiB into 0, which looks
    // like the end of the file, so one call asks for 1 GiB at most.
    const DWORD want = size > 0x40000000 ? 0x40000000 : DWORD(size);
    if (!ReadFile(handle_, buffer, want, &got, nullptr)) {
        // The writer closing its end of a pipe is the normal end of the data, not an error.
        if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
        Fail();
        return -1;
    }
    return got;
}

long long NativeFile::ReadAt(void* buffer, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at{};
    // Offset 0x100000010 is split into a low half of 0x10 and a high half of 1.
    at.Offset = DWORD(offset & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(offset >> 32);
    DWORD got = 0;
    const DWORD want = size > 0x40000000 ? 0x40000000 : DWORD(size);
    // A read at an offset moves a Windows file's position (pread leaves it): it is put back.
    LARGE_INTEGER here{};
    const bool known = SetFilePointerEx(handle_, LARGE_INTEGER{}, &here, FILE_CURRENT);
    const bool ok = ReadFile(handle_, buffer, want, &got, &at);
    // Kept before the position is restored, since that call may overwrite the error code.
    const DWORD code = GetLastError();
    if (known) SetFilePointerEx(handle_, here, nullptr, FILE_BEGIN);
    if (!ok) {
        // With an explicit offset, reading at or past the end fails with this code instead of
        // succeeding with 0 bytes.
        if (code == ERROR_HANDLE_EOF) return 0;
        error_ = WideText::ErrorMessage(code);
        return -1;
    }
    return got;
}

// Continues after short writes until nothing is left; 3 GiB takes at least three calls. On failure
// the part already written stays in the file.
bool NativeFile::WriteAll(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        DWORD done = 0;
        const DWORD want = size > 0x40000000 ? 0x40000000 : DWORD(size);
        if (!WriteFile(handle_, p, want, &done, nullptr)) return Fail();
        if (done == 0) {
            error_ = "nothing was written (the disk may be full)";
            return false;
        }
        p += done;
        size -= done;
    }
    return true;
}

bool NativeFile::Sync() { return FlushFileBuffers(handle_) ? true : Fail(); }

// SetEndOfFile cuts at the current position, so the position goes to the start first. The next
// write then begins at 0.
bool NativeFile::Truncate() {
    LARGE_INTEGER start{};
    return SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN) && SetEndOfFile(handle_) ? true : Fail();
}

std::FILE* NativeFile::ToStream(bool append) {
    // If this fails, the handle still belongs to this object and is closed with it.
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle_), _O_BINARY | (append ? _O_APPEND : 0));
    if (fd < 0) {
        error_ = "no descriptor for the file";
        return nullptr;
    }
    handle_ = kClosed; // the descriptor owns it now
    std::FILE* stream = _fdopen(fd, append ? "ab" : "wb");
    if (!stream) {
        // The message is taken before _close, which may change errno. Closing the descriptor
        // closes the handle beneath it too.
        error_ = std::strerror(errno);
        _close(fd);
    }
    return stream;
}

// The handle is given up even when closing fails, so it is not closed twice. Closing a file that
// is not open succeeds.
bool NativeFile::Close() {
    if (!IsOpen()) return true;
    const bool ok = CloseHandle(std::exchange(handle_, kClosed));
    return ok ? true : Fail();
}

bool NativeFile::Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // Copying is not allowed here, so a move to another volume fails. Write-through makes the call
    // return only once the move is on disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = LastError();
    return false;
}

// The error is filled in for a missing file as well; a caller that accepts an absent file must
// look at the flag.
bool NativeFile::Remove(const std::filesystem::path& path, std::string& error, bool& missing) {
    missing = false;
    if (DeleteFileW(path.c_str())) return true;
    const DWORD code = GetLastError();
    missing = IsMissing(code);
    error = WideText::ErrorMessage(code);
    return false;
}

bool NativeFile::SyncFolder(const std::filesystem::path&, std::string&) { return true; }

#else

namespace {

NativeFile::Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return NativeFile::Kind::Regular;
    if (S_ISDIR(mode)) return NativeFile::Kind::Folder;
    if (S_ISFIFO(mode)) return NativeFile::Kind::Pipe;
    if (S_ISSOCK(mode)) return NativeFile::Kind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return NativeFile::Kind::Device;
    return NativeFile::Kind::Other;
}

} // namespace

// Reads errno, so it must directly follow the call that failed.
bool NativeFile::Fail() {
    error_ = std::strerror(errno);
    return false;
}

NativeFile NativeFile::OpenToRead(const std::filesystem::path& path) {
    // O_NONBLOCK: opening a FIFO that nobody writes would otherwise wait for a writer.
    NativeFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    file.path_ = path;
    if (!file.IsOpen()) {
        // ENOTDIR counts as missing too: it is what opening a/b gives when a is a plain file.
        file.missing_ = errno == ENOENT || errno == ENOTDIR;
        file.Fail();
    }
    return file;
}

// An exclusive create fails if the name exists; otherwise an existing file is emptied by the open
// itself. A symbolic link as the last part of the path is refused, and the umask may narrow the
// 0644 mode.
NativeFile NativeFile::Create(const std::filesystem::path& path, bool exclusive) {
    // Non-blocking, so that a FIFO in the file's place fails the caller's check instead of
    // waiting for a reader.
    NativeFile file(::open(path.c_str(),
                           O_WRONLY | O_CREAT | (exclusive ? O_EXCL : O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                           0644));
    file.path_ = path;
    if (!file.IsOpen()) {
        file.missing_ = errno == ENOENT || errno == ENOTDIR;
        file.Fail();
    }
    return file;
}

NativeFile NativeFile::OpenToWrite(const std::filesystem::path& path) {
    // Not emptied at open: only a file that turns out to be a regular one is emptied.
    NativeFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
    file.path_ = path;
    if (!file.IsOpen()) {
        // A FIFO that nobody reads refuses a non-blocking writer.
        if (errno == ENXIO) file.refused_ = Kind::Pipe;
        if (errno == EISDIR) file.refused_ = Kind::Folder;
        file.missing_ = errno == ENOENT || errno == ENOTDIR;
        file.Fail();
    }
    return file;
}

NativeFile NativeFile::CreateUnique(const std::filesystem::path& folder, const std::string& prefix) {
    std::string name = (folder / (prefix + "XXXXXX")).string();
    // mkstemp writes the chosen name over the six X's in place, so the path is recorded only after
    // the call.
    NativeFile file(::mkstemp(name.data()));
    file.path_ = name;
    if (!file.IsOpen()) file.Fail();
    return file;
}

bool NativeFile::Stat(Kind& kind, std::uint64_t& size) {
    struct stat info {};
    if (::fstat(handle_, &info) != 0) return Fail();
    kind = KindOf(info.st_mode);
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

long long NativeFile::Read(void* buffer, std::size_t size) {
    while (true) {
        const ssize_t got = ::read(handle_, buffer, size);
        // A signal arrived before any data was read; nothing is lost by asking again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail();
        return got;
    }
}

// pread does not move the file position, so nothing has to be restored here.
long long NativeFile::ReadAt(void* buffer, std::size_t size, std::uint64_t offset) {
    while (true) {
        const ssize_t got = ::pread(handle_, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail();
        return got;
    }
}

bool NativeFile::WriteAll(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(handle_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail();
        // Treated as a full disk; going on without progress could loop forever.
        if (n == 0) {
            error_ = std::strerror(ENOSPC);
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool NativeFile::Sync() { return ::fsync(handle_) == 0 ? true : Fail(); }

bool NativeFile::Truncate() { return ::ftruncate(handle_, 0) == 0 ? true : Fail(); }

std::FILE* NativeFile::ToStream(bool append) {
    // Blocking from here on, as a stream expects; appending when asked.
    if (::fcntl(handle_, F_SETFL, append ? O_APPEND : 0) != 0) {
        Fail();
        return nullptr;
    }
    std::FILE* stream = ::fdopen(handle_, append ? "a" : "w");
    // Until fdopen succeeds the descriptor stays with this object, which still closes it.
    if (!stream) {
        Fail();
        return nullptr;
    }
    handle_ = kClosed; // the stream owns it now
    return stream;
}

bool NativeFile::Close() {
    if (!IsOpen()) return true;
    return ::close(std::exchange(handle_, kClosed)) == 0 ? true : Fail();
}

bool NativeFile::Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // The new name takes the place of an existing file in one step, but only within one file
    // system.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool NativeFile::Remove(const std::filesystem::path& path, std::string& error, bool& missing) {
    missing = false;
    if (::unlink(path.c_str()) == 0) return true;
    missing = errno == ENOENT;
    error = std::strerror(errno);
    return false;
}

// A rename or a new name is sure to survive a crash only once its folder is synced as well. The
// folder's descriptor is closed by the local object on each return.
bool NativeFile::SyncFolder(const std::filesystem::path& folder, std::string& error) {
    NativeFile dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) {
        error = std::strerror(errno);
        return false;
    }
    if (!dir.Sync()) {
        error = dir.Error();
        return false;
    }
    return true;
}

#endif

} // namespace engine
