#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class VorbisStream;

// Plays a streamed clip on one OpenAL source: a few short buffers queued on the source, decoded
// from the clip's compressed bytes and refilled as they are played. A loop goes on from the
// clip's first sample in the buffer after the one holding its last, so it is heard as the whole
// clip played looping. A fault in the file is logged with the file's name and ends the sound.
class AudioStream {
public:
    // Buffers queued at once, and the seconds each holds: the queue lasts a second, longer than
    // the frame loop ever waits between refills.
    static constexpr int kBuffers = 4;
    static constexpr double kBufferSeconds = 0.25;

    AudioStream();
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Queues the clip from `seconds` on a stopped source (it starts when the source plays).
    // False when no buffer could be made or the file cannot be read.
    bool Start(uint32_t source, std::shared_ptr<const AudioClip> clip, double seconds, bool loop);
    // Moves to the sample at `seconds` into the clip, keeping the source playing, paused or
    // stopped as it was.
    void Seek(double seconds);
    void SetLoop(bool loop) { loop_ = loop; }
    // Takes back the buffers played and queues new ones; a source that ran dry plays on.
    void Refill();
    // Stops the source and empties its queue.
    void Stop();

    bool Active() const { return clip_ != nullptr; }
    // The sound has ended: all of it was queued and played.
    bool Finished() const;
    // The frame of the clip being heard.
    uint64_t Position() const;

private:
    struct Queued {
        uint32_t buffer = 0;
        uint64_t firstFrame = 0;
        uint64_t frames = 0;
    };
    bool Fill(uint32_t buffer);
    void QueueFree();
    void Fail(const char* what);

    uint32_t source_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<VorbisStream> decoder_;
    bool loop_ = false;
    bool ended_ = false;
    uint64_t nextFrame_ = 0;
    std::array<uint32_t, kBuffers> buffers_{};
    std::vector<uint32_t> free_;
    std::vector<Queued> queued_;
    std::vector<uint8_t> block_;
};

} // namespace engine
