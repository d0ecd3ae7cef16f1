/*
 * Wraps NativeFile handles so that what a path leads to is checked before its bytes are used.
 * Reading and opening for output run in the same order: open, Stat the open handle, refuse what is
 * not a regular file, then touch the contents. Because the handle is examined rather than the
 * path, a path swapped after the open changes nothing. Replacement instead checks the path and
 * then works on a temporary file until the final rename. No state is kept between calls, and
 * failures come back as text.
 */
#include "engine/content/RegularFile.h"

#include <cstdint>
#include <new>

#include "engine/platform/NativeFile.h"
#include "engine/platform/Utf8Path.h"

namespace engine {

std::FILE* RegularFile::OpenOutput(const std::string& path, bool append, std::string& error) {
    NativeFile file = NativeFile::OpenToWrite(Utf8Path::From(path));
    if (!file.IsOpen()) {
        // Refused() stays Regular when the open failed for another reason than the file's kind,
        // and then Error() holds the cause.
        error = file.Refused() != NativeFile::Kind::Regular ? NativeFile::Describe(file.Refused())
                                                            : "cannot open the file (" + file.Error() + ")";
        return nullptr;
    }
    NativeFile::Kind kind = NativeFile::Kind::Other;
    std::uint64_t size = 0;
    if (!file.Stat(kind, size)) {
        error = "cannot open the file (" + file.Error() + ")";
        return nullptr;
    }
    if (kind != NativeFile::Kind::Regular) {
        error = NativeFile::Describe(kind);
        return nullptr;
    }
    // Truncation waits until here because emptying the file at the open would come before the kind
    // check. With append it is skipped, and a failed Truncate gives no stream.
    std::FILE* stream = append || file.Truncate() ? file.ToStream(append) : nullptr;
    if (!stream) error = "cannot write the file (" + file.Error() + ")";
    return stream;
}

std::filesystem::path RegularFile::TempPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    // Added to the whole name, not swapped for the extension, so "a.json" and "a.txt" get
    // different temporary files. Staying in the same folder keeps the rename within one file
    // system.
    temp += ".tmp";
    return temp;
}

bool RegularFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A missing path has the status not_found, so it passes and is created by the rename.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        namespace fs = std::filesystem;
        error = NativeFile::Describe(fs::is_directory(status) ? NativeFile::Kind::Folder
                                     : fs::is_fifo(status)    ? NativeFile::Kind::Pipe
                                     : fs::is_socket(status)  ? NativeFile::Kind::Socket
                                     : fs::is_character_file(status) || fs::is_block_file(status)
                                         ? NativeFile::Kind::Device
                                         : NativeFile::Kind::Other);
        return false;
    }
    const std::filesystem::path temp = TempPathFor(path);
    const std::string tempName = Utf8Path::Text(temp);
    // Whatever is at the temporary name is a leftover (a killed run's file, or something put
    // there to make the write wait): it goes, and the file is made afresh.
    std::string why;
    bool missing = false;
    if (!NativeFile::Remove(temp, why, missing) && !missing) {
        error = "cannot remove the leftover " + tempName + " (" + why + ")";
        return false;
    }
    NativeFile file = NativeFile::Create(temp, true);
    if (!file.IsOpen()) {
        error = "cannot write " + tempName + " (" + file.Error() + ")";
        return false;
    }
    // The message is built first: for a failed rename `cause` refers to `why`, which Remove is
    // also given to write to.
    auto failed = [&](const char* what, const std::string& cause) {
        error = std::string("cannot ") + what + " " + tempName + " (" + cause + ")";
        file.Close();
        NativeFile::Remove(temp, why, missing);
        return false;
    };
    if (!file.WriteAll(bytes.data(), bytes.size())) return failed("write", file.Error());
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!file.Sync()) return failed("sync", file.Error());
    if (!file.Close()) return failed("close", file.Error());
    if (!NativeFile::Replace(temp, path, why)) return failed("rename", why);
    // The rename itself lasts once the folder is synced; a folder that cannot be synced (some
    // file systems refuse it) still holds the whole new file.
    NativeFile::SyncFolder(path.has_parent_path() ? path.parent_path() : ".", why);
    return true;
}

RegularFile::Result RegularFile::Read(const std::string& path, std::size_t maxBytes) {
    Result out;
    NativeFile file = NativeFile::OpenToRead(Utf8Path::From(path));
    if (!file.IsOpen()) {
        out.missing = file.Missing();
        out.error = out.missing ? "file not found" : "cannot open the file (" + file.Error() + ")";
        return out;
    }
    NativeFile::Kind kind = NativeFile::Kind::Other;
    std::uint64_t size = 0;
    if (!file.Stat(kind, size)) {
        out.error = "cannot read the file (" + file.Error() + ")";
        return out;
    }
    if (kind != NativeFile::Kind::Regular) {
        out.error = NativeFile::Describe(kind);
        return out;
    }
    // A file of exactly maxBytes is accepted. Checking here refuses a larger one before memory is
    // reserved for it.
    if (size > maxBytes) {
        out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    }
    try {
        out.text.reserve(static_cast<std::size_t>(size));
        char buffer[64 * 1024];
        // The reported size only sets the reservation; reading goes on until a read gives 0. With
        // maxBytes 100000, a first read of 65536 fits, but a second of 40000 would make 105536 and
        // ends in the error.
        while (true) {
            const long long got = file.Read(buffer, sizeof buffer);
            if (got < 0) {
                out.error = "cannot read the file (" + file.Error() + ")";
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
    // Failures in the loop can leave part of the file in text, so it is dropped and no caller
    // takes a fragment for the whole.
    if (!out.error.empty()) out.text.clear();
    return out;
}

} // namespace engine
