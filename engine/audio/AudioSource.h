#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/VoiceHandle.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

// Plays a clip from a scene object through a pooled voice. Settings live on the component, so
// they can be made before, during and between plays; a play takes a voice and gives it back when
// the sound ends, is stopped, or the component is disabled or destroyed.
//
// Spatial blend 0 is plain stereo; above it the object's world position pans and attenuates the
// sound (see AudioSourcePool). The position is followed in the late pass while it plays.
class AudioSource : public Component {
public:
    AudioSource();

    // Starts playOnAwake sounds when the component becomes enabled.
    bool playOnAwake = false;

    std::shared_ptr<AudioClip> Clip() const { return clip_; }
    // A new clip stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    // 0..1; takes effect at once (volume fades drive this every frame).
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    // The mixer group's name; empty or unknown plays through "Master".
    const std::string& MixerGroup() const { return mixerGroup_; }
    void SetMixerGroup(const std::string& group);

    // Playback position in seconds. Set while stopped, it is where the next Play starts.
    float Time() const;
    void SetTime(float seconds);

    // From Time() (0 unless set), restarting a sound that already plays. Without a clip nothing.
    void Play();
    // Back to the start; the next Play begins at 0.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;

    // The id the `sound` trace gives this source's plays; empty (the default) traces the clip's name.
    const std::string& TraceId() const { return traceId_; }
    void SetTraceId(std::string_view id);

    // Called by this object's AudioLowPassFilter; 0 removes the filter.
    void SetLowPassCutoff(float cutoffHz);
    // The pooled voice of the current play (empty when none), for the engine's own use and tests.
    VoiceHandle Voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    bool HasVoice() const;
    void Release();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float spatialBlend_ = 0;
    std::string mixerGroup_;
    std::string traceId_;
    float pendingTime_ = 0;
    float lowPassCutoff_ = 0;
    VoiceHandle voice_;
};

} // namespace engine
