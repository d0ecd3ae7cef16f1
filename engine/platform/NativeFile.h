#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// An open file of the operating system, closed with the object. The one place where the game's
// file code meets POSIX or Win32: it opens without blocking (a FIFO in a file's place fails
// instead of waiting), tells regular files from folders, pipes and devices, syncs, and replaces
// a file by another atomically. Paths are given as std::filesystem::path, so a name in any
// script reaches the system whole (wide strings on Windows).
class NativeFile {
public:
    enum class Kind { Regular, Folder, Pipe, Socket, Device, Other };

    NativeFile() = default;
    NativeFile(NativeFile&& other) noexcept;
    NativeFile& operator=(NativeFile&& other) noexcept;
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;
    ~NativeFile();

    // Opens an existing file to read; check IsOpen(), Missing() and Error() after.
    static NativeFile OpenToRead(const std::filesystem::path& path);
    // Creates or empties a file to write (with `exclusive`, only a new one). A link in its place
    // is not followed.
    static NativeFile Create(const std::filesystem::path& path, bool exclusive = false);
    // Opens a file to write, made when missing, neither emptied nor followed through a link.
    // Refused() says what was found in its place when that alone made the open fail.
    static NativeFile OpenToWrite(const std::filesystem::path& path);
    // A new file of a unique name in `folder`, starting with `prefix`; Path() names it.
    static NativeFile CreateUnique(const std::filesystem::path& folder, const std::string& prefix);

    bool IsOpen() const { return handle_ != kClosed; }
    // Why the last call failed (the system's words), empty when none did.
    const std::string& Error() const { return error_; }
    // The open failed because the file (or a folder on its way) does not exist.
    bool Missing() const { return missing_; }
    const std::filesystem::path& Path() const { return path_; }
    // What stood in the way of OpenToWrite (a pipe nobody reads, a folder), else Kind::Regular.
    Kind Refused() const { return refused_; }

    // What is open: false with Error() set when the system cannot say.
    bool Stat(Kind& kind, std::uint64_t& size);
    // Bytes read (0 at the end), or -1 with Error() set.
    long long Read(void* buffer, std::size_t size);
    long long ReadAt(void* buffer, std::size_t size, std::uint64_t offset);
    // Writes all of `size` bytes or fails with Error() set.
    bool WriteAll(const void* data, std::size_t size);
    bool Sync();
    bool Truncate();
    bool Close();
    // A C stream on the open file, always binary (no CRLF in a log or trace on Windows), written
    // at its end with `append`; it owns the file from then on. Null with Error() set.
    std::FILE* ToStream(bool append);

    // Renames `from` over `to`, which may exist: the name shows the old file or the new, never
    // neither, and the change is on disk when this returns where the system offers that.
    static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // Removes a file; a missing one sets `missing` and fails.
    static bool Remove(const std::filesystem::path& path, std::string& error, bool& missing);
    // Makes the folder's entries durable (a created, renamed or removed name). Windows has no
    // such call: its file system keeps the entries with the file, and this succeeds.
    static bool SyncFolder(const std::filesystem::path& folder, std::string& error);
    // A plain description of a kind that is not a regular file ("is a pipe, not a regular file").
    static std::string Describe(Kind kind);

private:
#ifdef _WIN32
    using Handle = void*;
    static inline const Handle kClosed = reinterpret_cast<Handle>(~std::uintptr_t{0});
#else
    using Handle = int;
    static constexpr Handle kClosed = -1;
#endif
    explicit NativeFile(Handle handle) : handle_(handle) {}
#ifdef _WIN32
    static NativeFile Open(const std::filesystem::path& path, unsigned long access, unsigned long disposition,
                           unsigned long flags);
#endif
    bool Fail();

    Handle handle_ = kClosed;
    std::filesystem::path path_;
    std::string error_;
    bool missing_ = false;
    Kind refused_ = Kind::Regular;
};

} // namespace engine
