#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Writes 16-bit PCM to a WAV file as it is produced. The header's sizes are brought up to date
// after every write, so the file stays playable if the game stops without closing it.
class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { Close(); }

    bool Open(const std::string& path, int sampleRate, int channels);
    void Write(const int16_t* interleaved, size_t frames);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    uint64_t FramesWritten() const { return frames_; }

private:
    void PatchSizes();

    FILE* file_ = nullptr;
    int channels_ = 2;
    uint64_t frames_ = 0;
};

} // namespace engine
