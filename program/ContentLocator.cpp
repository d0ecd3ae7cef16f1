#include "program/ContentLocator.h"

#include <system_error>

#include "engine/platform/Utf8Path.h"

namespace app {

std::vector<std::filesystem::path> ContentLocator::Candidates(const std::filesystem::path& exeDir) {
    const auto share = exeDir.parent_path() / "share";
    // share/buddy is where installs before this one put the content; it is tried last so that
    // such an install still starts. It was also the save folder under a ~/.local prefix, which is
    // why the content moved to share/games.
    return {exeDir / "content", share / "games" / "buddy", share / "buddy"};
}

std::filesystem::path ContentLocator::Find(const std::string& explicitDir, const std::filesystem::path& exeDir) {
    if (!explicitDir.empty()) return engine::Utf8Path::From(explicitDir);
    std::error_code ec;
    for (const auto& dir : Candidates(exeDir))
        if (std::filesystem::is_directory(dir / "scenes", ec)) return dir.lexically_normal();
    return {};
}

} // namespace app
