// The sound decoders (WAV and Ogg Vorbis, by their first bytes) on any bytes: a sound or an
// AudioError, and a sound holds whole frames.
#include <cstdlib>
#include <span>

#include "FuzzInput.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::PcmData pcm = engine::SoundDecoder::Decode(std::span(data, size), "fuzz.ogg");
        if (pcm.bytes.empty() || pcm.bytes.size() % pcm.FrameBytes() != 0 || pcm.sampleRate <= 0) std::abort();
    } catch (const engine::AudioError&) {
    }
    return 0;
}
