#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A sound file the engine cannot use. The message names the file and, where it helps, the byte
// position of the fault, so a content author can find it.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
