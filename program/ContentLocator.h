#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Where the game's content lies: named on the command line, else beside the executable, so
// the same binary runs from its build tree (build/content) and once installed
// (bin/../share/games/buddy, apart from the saves in $XDG_DATA_HOME/buddy even when the prefix is
// ~/.local). Nothing of the source tree is compiled in.
class ContentLocator {
public:
    // The folders tried for an executable in `exeDir`, in order.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& exeDir);
    // The explicit folder if one is given, else the first candidate that holds scenes; empty
    // when there is none.
    static std::filesystem::path Find(const std::string& explicitDir, const std::filesystem::path& exeDir);
};

} // namespace app
