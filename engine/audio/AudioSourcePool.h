#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/VoiceHandle.h"
#include "engine/audio/VoiceSettings.h"
#include "engine/math/Vec2.h"

namespace engine {

class AudioClip;
class AudioDevice;
class AudioStream;

// A fixed set of OpenAL sources (voices), made once and reused, so playing a sound allocates
// nothing. A voice is taken when a sound starts and given back when it stops or ends. When every
// voice is busy, the one started longest ago is taken over, looping voices last.
//
// Spatial blend in a 2D world: the listener sits at the world origin. A voice at blend b and
// position p is panned by b * clamp(p.x / kPanHalfWidth, -1, 1) and its gain scaled by
// (1 - b) + b * a, where a is 1 within kFullVolumeRadius of the listener and falls off as
// r / d beyond it. Panning uses OpenAL's own (a mono voice is placed on a unit circle in front of
// the listener); stereo clips keep their own stereo image and only get the attenuation.
class AudioSourcePool {
public:
    static constexpr float kPanHalfWidth = 3.0f;
    static constexpr float kFullVolumeRadius = 3.0f;

    struct Placement {
        float pan = 0;          // -1 left .. 1 right
        float attenuation = 1;  // gain factor
    };
    static Placement Place(Vec2 position, float spatialBlend);

    AudioSourcePool(AudioDevice& device, AudioMixer& mixer, int capacity);
    ~AudioSourcePool();
    AudioSourcePool(const AudioSourcePool&) = delete;
    AudioSourcePool& operator=(const AudioSourcePool&) = delete;

    // Starts the clip at once. Gives an empty handle when the clip cannot play (no device, no
    // buffer). The `sound` trace event follows at the next Update, with the volume and pitch the
    // voice has by then, so settings made right after Play are what the trace shows.
    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings);

    void Stop(VoiceHandle voice);
    void Pause(VoiceHandle voice);
    void Unpause(VoiceHandle voice);
    bool IsPlaying(VoiceHandle voice) const;
    bool IsPaused(VoiceHandle voice) const;
    // True while the handle still names its voice (playing, paused, or ended but not yet freed).
    bool Owns(VoiceHandle voice) const;

    // Playback position in seconds; 0 for a handle that no longer owns its voice.
    float Time(VoiceHandle voice) const;
    // Clamped into the clip.
    void SetTime(VoiceHandle voice, float seconds);

    float Volume(VoiceHandle voice) const;
    void SetVolume(VoiceHandle voice, float volume);
    float Pitch(VoiceHandle voice) const;
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    void SetSpatialBlend(VoiceHandle voice, float blend);
    void SetPosition(VoiceHandle voice, Vec2 position);
    void SetGroup(VoiceHandle voice, AudioMixer::GroupId group);
    void SetLowPass(VoiceHandle voice, float cutoffHz);
    // The id the `sound` trace names for this play instead of the clip's name (a game may play
    // one of several variation files for one sound id). Empty: the clip's name.
    void SetTraceId(VoiceHandle voice, std::string_view id);

    // Re-applies every voice's gain and filter (after a mixer change).
    void ApplyMixer();
    // Once a frame: refills the streamed voices, frees voices whose sound ended and traces the
    // sounds that started.
    void Update();
    // Queues more of each streamed sound in place of what was played (before each block mixed).
    void RefillStreams();

    int Capacity() const { return static_cast<int>(voices_.size()); }
    int ActiveCount() const { return active_; }
    // How often a busy voice was taken over for a new sound.
    uint64_t Steals() const { return steals_; }
    // The OpenAL source behind a handle, 0 when the handle no longer owns one.
    uint32_t SourceId(VoiceHandle voice) const;

private:
    struct Voice {
        uint32_t source = 0;
        uint32_t filter = 0;
        uint32_t generation = 1;
        bool busy = false;
        bool tracePending = false;
        uint64_t startSerial = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        std::string traceId; // kept between plays so its buffer is reused
        // Made the first time the voice plays a streamed clip, and kept for its later ones.
        std::unique_ptr<AudioStream> stream;
        bool Streaming() const;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    uint32_t TakeVoice();
    void Release(uint32_t slot);
    void ReclaimFinished();
    void FlushStarts();
    void ApplyGain(Voice& voice);
    void ApplyPlacement(Voice& voice);
    void ApplyFilter(Voice& voice);
    // The low-pass cutoff in effect: the voice's own or its group's, the lower; 0 for none.
    float Cutoff(const Voice& voice) const;

    AudioDevice& device_;
    AudioMixer& mixer_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> scratch_;
    int active_ = 0;
    uint64_t serial_ = 0;
    uint64_t steals_ = 0;
    // Voice states only change when the output mixes, so one poll between mixes is enough.
    bool polledSinceUpdate_ = false;
    uint32_t serialOfPool_ = 0;
};

} // namespace engine
