#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/PcmData.h"

namespace engine {

// Reads Ogg Vorbis files, mono or stereo, into 16-bit PCM with the exact length the file's
// granule positions give (so a loop decodes to the same number of samples as its source).
// Anything else is refused with an AudioError whose message starts with the file's name.
class VorbisDecoder {
public:
    // `name` is only used in error messages.
    static PcmData Decode(std::span<const uint8_t> file, std::string_view name);
};

} // namespace engine
