/*
 * Asks the system for the folder the program runs from and, on Windows, for two of the user's
 * folders; a folder the system does not give comes back empty, and an unknown program folder
 * becomes the working folder.
 */
#include "engine/platform/KnownFolders.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace engine {
namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

fs::path Known(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    fs::path folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path) == S_OK && path) folder = path;
    // The shell wants this memory freed whether or not the call succeeded; null is accepted.
    CoTaskMemFree(path);
    return folder;
}

} // namespace

fs::path KnownFolders::RoamingAppData() { return Known(FOLDERID_RoamingAppData); }

fs::path KnownFolders::Pictures() { return Known(FOLDERID_Pictures); }

fs::path KnownFolders::ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) break;
        // A result that fills the buffer was cut short: 260 characters become 520 and the call is
        // repeated.
        if (n < path.size()) {
            path.resize(n);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
    std::error_code ec;
    return fs::current_path(ec);
}
#else
fs::path KnownFolders::ProgramFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}
#endif

} // namespace engine
