#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/PcmData.h"

namespace engine {

// The sound files content may hold: WAV (PCM) and Ogg Vorbis, told apart by their first bytes.
class SoundDecoder {
public:
    // Whether a file name ends in one of the sound extensions (".wav", ".ogg", any case).
    static bool IsSoundFile(std::string_view fileName);
    // `name` is only used in error messages.
    static PcmData Decode(std::span<const uint8_t> file, std::string_view name);
    static PcmData DecodeFile(const std::string& path);
};

} // namespace engine
