/*
 * Walks the folders of PATH in order and gives the first regular file of the wanted name, which
 * outside Windows must also be executable.
 */
#include "host/ProgramPath.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace app {

std::filesystem::path ProgramPath::Find(const std::string& name) {
    const char* path = std::getenv("PATH");
    // A name with a slash is already a path, so PATH does not apply to it.
    if (!path || name.empty() || name.find('/') != std::string::npos) return {};
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // "/usr/bin:/bin" gives "/usr/bin", then "/bin"; with no colon left the rest becomes empty
        // and the loop ends.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty entry is the working folder, which a program found by name should never be.
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code ec;
        // The error code keeps an unreadable folder from throwing; it is passed over.
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
#ifndef _WIN32
        if (::access(candidate.c_str(), X_OK) != 0) continue;
#endif
        return candidate;
    }
    return {};
}

} // namespace app
