#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// An Ogg Vorbis file read a block at a time from its bytes in memory, as 16-bit PCM: for a
// decoder that keeps only what it is asked for, and for music played while it decodes. The
// bytes must outlive the stream. Faults throw AudioError naming the file (and the byte near the
// fault).
class VorbisStream {
public:
    // Opens the file and reads its headers; mono or stereo, one stream.
    VorbisStream(std::span<const uint8_t> file, std::string_view name);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // The length the file's granule positions give, in frames (0 when unknown).
    uint64_t TotalFrames() const { return totalFrames_; }
    size_t FrameBytes() const { return size_t(channels_) * 2; }

    // Decodes up to `into.size()` bytes (whole frames); 0 at the end.
    size_t Read(std::span<uint8_t> into);
    // The next Read starts at this frame, to the sample.
    void Seek(uint64_t frame);

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    uint64_t totalFrames_ = 0;
};

} // namespace engine
