#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/PcmData.h"

namespace engine {

// Reads RIFF/WAVE files of 8- or 16-bit PCM, mono or stereo, at any sample rate. Anything else
// is refused with an AudioError whose message starts with the file's name.
class WavDecoder {
public:
    // `name` is only used in error messages.
    static PcmData Decode(std::span<const uint8_t> file, std::string_view name);
};

} // namespace engine
