#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The per-user folder where the game keeps what must outlive a run: the key-value store and the
// marker files. One folder per process, set once at start-up (`--data-dir`, or the default).
//
// File operations take a plain file name from the game ("RuntimeInitialize.txt"). A name that
// could leave the folder (empty, absolute, ".", "..", or holding a '/', '\\' or NUL) is refused:
// the error is logged and nothing is touched. Every change is on disk (file and folder synced)
// before the call returns, and only then traced as a `file` event.
class DataFolder {
public:
    // $XDG_DATA_HOME/buddy when XDG_DATA_HOME is an absolute path, else ~/.local/share/buddy.
    // Empty when no home folder can be found.
    static std::filesystem::path DefaultPath();

    // Creates the folder (with its parents) and checks that a file can be written in it. An empty
    // path means DefaultPath(); a relative one is made absolute now, so a later change of the
    // working folder does not move the data. A folder that exists but takes no writes (a full
    // disk, a read-only mount) is still set, with the error logged: what it holds is read, and
    // each write fails on its own. When there is no folder, the error is logged (and put in
    // *error), the folder is left unset and every file operation fails until a later Init succeeds.
    static bool Init(const std::filesystem::path& path = {}, std::string* error = nullptr);
    static bool IsReady();
    // Empty until Init succeeds.
    static const std::filesystem::path& Path();

    // Path() / name, or an empty path (with the error logged) for a refused name or no folder.
    static std::filesystem::path Join(std::string_view name);
    static bool IsValidName(std::string_view name);

    static bool Exists(std::string_view name);
    // Creates the file, or truncates it to empty when it exists. Never follows a symbolic link,
    // and anything but a regular file in its place (a FIFO would block the open) is an error.
    static bool CreateEmpty(std::string_view name);
    // A missing file is no error (true, and no trace event since nothing changed).
    static bool Delete(std::string_view name);

    // Flushes a folder's entries (a created, renamed or removed name) to disk.
    static bool SyncFolder(const std::filesystem::path& folder);
};

} // namespace engine
