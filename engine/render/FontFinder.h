#pragma once
#include <optional>
#include <string>

namespace engine {

// Finds a font file by family through the system's font configuration, so an installed game
// needs no path of its own; where that knows no such family, a known file is tried.
class FontFinder {
public:
    // The file of `family` (compared without case), else `fallbackPath` if it is a readable
    // file, else nothing.
    static std::optional<std::string> Find(const std::string& family, const std::string& fallbackPath);
};

} // namespace engine
