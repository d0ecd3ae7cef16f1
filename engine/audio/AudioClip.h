#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

// A sound decoded once and kept as PCM in an OpenAL buffer, or, for a long Ogg Vorbis piece
// (music, a long ambience), kept as its compressed bytes and decoded while it plays. Clips are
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

    // The OpenAL buffer, or 0 when it cannot be played (no audio device, or made for a device
    // that has since been closed).
    uint32_t Buffer() const;
    // Whether the clip is decoded while it plays; then Buffer() is 0 and these are its file's bytes.
    bool Streamed() const { return !encoded_.empty(); }
    std::span<const uint8_t> Encoded() const { return encoded_; }
    // The file the clip came from, as errors name it.
    const std::string& Origin() const { return origin_; }
    // Whether a voice can play it now: its buffer is there, or it streams and sound is running.
    bool Playable() const;

private:
    AudioClip() = default;

    std::string name_;
    std::string origin_;
    std::vector<uint8_t> encoded_;
    float length_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    uint64_t frames_ = 0;
    uint32_t buffer_ = 0;
    uint32_t deviceSerial_ = 0;
};

} // namespace engine
