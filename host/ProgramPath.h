#pragma once
#include <filesystem>
#include <string>

namespace app {

// Finds a program the way a shell does: in the folders of PATH, the first executable file of that
// name. Used to learn whether a helper program is there before counting on it.
class ProgramPath {
public:
    // The program's path, or empty when no folder of PATH holds it (or PATH is unset or empty).
    static std::filesystem::path Find(const std::string& name);
};

} // namespace app
