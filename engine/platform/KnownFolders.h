#pragma once
#include <filesystem>

namespace engine {

// The folders the system names for a program: where it runs from, and on Windows the user's
// application data and pictures (the XDG folders of Linux are read where they are used).
class KnownFolders {
public:
    // The folder of the running program, else the working folder.
    static std::filesystem::path ProgramFolder();
#ifdef _WIN32
    // %APPDATA% (FOLDERID_RoamingAppData), or empty when the system names none.
    static std::filesystem::path RoamingAppData();
    // The user's Pictures folder (FOLDERID_Pictures), or empty.
    static std::filesystem::path Pictures();
#endif
};

} // namespace engine
