#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved little-endian PCM as it goes into an OpenAL buffer: 8-bit unsigned or 16-bit
// signed, mono or stereo.
struct PcmData {
    int channels = 1;
    int sampleRate = 44100;
    int bitsPerSample = 16;
    std::vector<uint8_t> bytes;

    size_t FrameBytes() const { return static_cast<size_t>(channels) * (bitsPerSample / 8); }
    size_t Frames() const { return FrameBytes() ? bytes.size() / FrameBytes() : 0; }
    double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
};

} // namespace engine
