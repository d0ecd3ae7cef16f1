#include "engine/content/RegularFile.h"

#include <cstdint>
#include <new>

#include "engine/platform/NativeFile.h"
#include "engine/platform/Utf8Path.h"

namespace engine {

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
    if (size > maxBytes) {
        out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    }
    try {
        out.text.reserve(static_cast<std::size_t>(size));
        char buffer[64 * 1024];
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
    if (!out.error.empty()) out.text.clear();
    return out;
}

} // namespace engine
