#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

// A sound kept as PCM in an OpenAL buffer, or, for a long Ogg Vorbis piece (music, a long
// ambience), kept as its compressed bytes and decoded while it plays. A short Ogg Vorbis sound
// keeps its compressed bytes too and is decoded into its buffer when it is first played. Clips are
// shared: the content layer hands out std::shared_ptr<AudioClip>, and a playing voice holds one
// so its buffer or bytes outlive it.
class AudioClip {
public:
    // Reads a WAV or Ogg Vorbis file; throws AudioError naming the file if it is not one we can
    // play. The clip's name is the file name without folder and extension
    // ("Audio/SFX/ball_land.ogg" -> "ball_land").
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static std::shared_ptr<AudioClip> FromPcm(std::string name, const PcmData& pcm);
    // A sound file's bytes; `displayPath` names the file in errors, and the clip after it.
    static std::shared_ptr<AudioClip> FromFile(std::span<const uint8_t> bytes, const std::string& displayPath);
    static std::string NameFromPath(const std::string& path);
    // Ogg Vorbis files longer than this are played from their compressed bytes.
    static constexpr double kStreamAfterSeconds = 8.0;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Length in seconds at pitch 1.
    float Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    uint64_t Samples() const { return frames_; }

    // The OpenAL buffer, decoded now if it was not yet; 0 when it cannot be played (no audio
    // device, a clip made from PCM for a device that has since been closed, a damaged file).
    uint32_t Buffer() const;
    // Whether the clip is decoded while it plays; then Buffer() is 0.
    bool Streamed() const { return streamed_; }
    // The file's compressed bytes (empty for a clip made from PCM or WAV).
    std::span<const uint8_t> Encoded() const { return encoded_; }
    // The file the clip came from, as errors name it.
    const std::string& Origin() const { return origin_; }
    // Whether a voice can play it now: its buffer is there, or it streams and sound is running.
    bool Playable() const;
    // Decodes the compressed file whole now, as its plays will (the content check); throws
    // AudioError naming the fault.
    void Verify() const;

private:
    AudioClip() = default;
    // The PCM in a new OpenAL buffer for the running device; throws AudioError.
    void Upload(const PcmData& pcm) const;
    bool BufferLive() const;

    std::string name_;
    std::string origin_;
    std::vector<uint8_t> encoded_;
    bool streamed_ = false;
    mutable bool damaged_ = false;
    float length_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    uint64_t frames_ = 0;
    mutable uint32_t buffer_ = 0;
    mutable uint32_t deviceSerial_ = 0;
};

} // namespace engine
