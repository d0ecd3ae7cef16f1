#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// Reads and writes files only when they are regular files. A file is opened without blocking and
// checked before a byte is read or written, so a FIFO, a device or a folder given as content,
// settings, a script, a trace or a screenshot is an error instead of a run that waits for ever
// (or reads /dev/zero until memory runs out, or writes into a device).
class RegularFile {
public:
    struct Result {
        std::string text;
        std::string error;  // why nothing was read ("is a folder, not a file" ...); empty on success
        bool missing = false; // the file does not exist (callers that treat that as normal check it)
        explicit operator bool() const { return error.empty(); }
    };

    // Never throws; a file over maxBytes is an error too.
    static Result Read(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // Opens `path` for writing, made when missing, emptied (or, with `append`, written at its
    // end) only once it is known to be a regular file. nullptr with `error` set otherwise.
    static std::FILE* OpenOutput(const std::string& path, bool append, std::string& error);

    // Puts `bytes` in place of `path` whole or not at all: they go to TempPathFor(path), every
    // write, the sync and the close are checked, and only then is the temporary file renamed over
    // `path`. A failure removes the temporary file, leaves `path` as it was and gives false with
    // `error` set. `path` may be missing or a regular file (a link to one is followed).
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    // The temporary file Replace writes beside `path` ("settings.json.tmp"); one left by a killed
    // run is replaced by the next write and may be swept away at start.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

} // namespace engine
