#pragma once
#include <cstddef>
#include <limits>
#include <string>

namespace engine {

// Reads a whole file only when it is a regular file. It is opened without blocking and checked
// before a byte is read, so a FIFO, a device or a folder given as content, settings or a script
// is an error instead of a start that waits for ever (or reads /dev/zero until memory runs out).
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
};

} // namespace engine
