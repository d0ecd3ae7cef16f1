/*
 * Plays a clip on a voice from the shared pool, and keeps the settings itself so that they outlast
 * the voice. Play copies them into a new voice; later setters store the value and pass it on if
 * HasVoice finds that the pool still owns the handle. A start time set without a voice waits in
 * pendingTime_ until Play uses it. Changing the clip, stopping, disabling and destroying all end
 * in Release, which stops the voice and clears the handle.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// NaN is caught first because std::clamp would hand it back unchanged.
float Clamp01(float v, float fallback) { return std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f); }

// The pool, when audio runs; teardown at exit must not start a device just to stop a voice.
AudioSourcePool* Pool() { return AudioSystem::Running() ? &AudioSystem::Instance().Voices() : nullptr; }

} // namespace

AudioSource::AudioSource() {
    SetTicks(Tick::Late);
}

bool AudioSource::HasVoice() const {
    const AudioSourcePool* pool = Pool();
    return voice_ && pool && pool->Owns(voice_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Release();
    clip_ = std::move(clip);
    // An offset chosen for the old clip was clamped to that clip's length, so it does not carry
    // over.
    pendingTime_ = 0;
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume, volume_);
    if (HasVoice()) Pool()->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    pitch_ = std::max(0.0f, pitch);
    if (HasVoice()) Pool()->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (HasVoice()) Pool()->SetLoop(voice_, loop_);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Clamp01(blend, spatialBlend_);
    if (HasVoice()) {
        // LateUpdate does not move a voice whose blend is 0, so its position may be out of date;
        // it is placed before the new blend makes that audible.
        Pool()->SetPosition(voice_, Owner() ? gameObject().GetTransform().Position() : Vec2{});
        Pool()->SetSpatialBlend(voice_, spatialBlend_);
    }
}

void AudioSource::SetMixerGroup(const std::string& group) {
    mixerGroup_ = group;
    if (HasVoice()) {
        AudioMixer& mixer = AudioSystem::Instance().Mixer();
        const AudioMixer::GroupId id = group.empty() ? AudioMixer::kMaster : mixer.Find(group);
        // An unknown name falls back to Master without a message, but stays stored, so the next
        // Play reports it.
        Pool()->SetGroup(voice_, id == AudioMixer::kNone ? AudioMixer::kMaster : id);
    }
}

void AudioSource::SetTraceId(std::string_view id) {
    traceId_.assign(id);
    if (HasVoice()) Pool()->SetTraceId(voice_, traceId_);
}

void AudioSource::SetLowPassCutoff(float cutoffHz) {
    lowPassCutoff_ = cutoffHz > 0 ? cutoffHz : 0;
    if (HasVoice()) Pool()->SetLowPass(voice_, lowPassCutoff_);
}

float AudioSource::Time() const { return HasVoice() ? Pool()->Time(voice_) : pendingTime_; }

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) return;
    if (HasVoice()) {
        Pool()->SetTime(voice_, seconds);
    } else {
        const float length = clip_ ? clip_->Length() : 0.0f;
        // With a 3 s clip, 5 becomes 3; with no clip the length is 0, so the offset is 0 too.
        pendingTime_ = std::clamp(seconds, 0.0f, length);
    }
}

void AudioSource::Play() {
    if (!clip_ || IsDestroyed()) return;
    AudioSystem& audio = AudioSystem::Instance();
    // Read before Release clears the handle. SetTime(2) on an idle source makes Play start at 2 s,
    // while Play on a source that still has its voice restarts from 0.
    const float start = HasVoice() ? 0.0f : pendingTime_;
    Release();

    VoiceSettings settings;
    settings.volume = volume_;
    settings.pitch = pitch_;
    settings.loop = loop_;
    settings.time = start;
    settings.spatialBlend = spatialBlend_;
    settings.position = Owner() ? gameObject().GetTransform().Position() : Vec2{};
    settings.lowPassCutoff = lowPassCutoff_;
    if (!mixerGroup_.empty()) {
        settings.group = audio.Mixer().Find(mixerGroup_);
        if (settings.group == AudioMixer::kNone) {
            Log::Error("Audio: no mixer group named \"" + mixerGroup_ + "\"; " + Name() + " plays through Master");
            // Forgetting the name keeps later plays from logging the same error again.
            mixerGroup_.clear();
            settings.group = AudioMixer::kMaster;
        }
    }
    if (Owner()) {
        if (auto* filter = gameObject().GetComponent<AudioLowPassFilter>(); filter && filter->IsActiveAndEnabled()) {
            // The filter pushes its cutoff just to the sources present when it is enabled or
            // changed, so a source added afterwards picks it up here.
            settings.lowPassCutoff = lowPassCutoff_ = filter->CutoffFrequency();
        }
    }
    voice_ = audio.Voices().Play(clip_, settings);
    if (!traceId_.empty()) audio.Voices().SetTraceId(voice_, traceId_);
    pendingTime_ = 0;
}

void AudioSource::Stop() {
    Release();
    pendingTime_ = 0;
}

void AudioSource::Release() {
    if (AudioSourcePool* pool = Pool()) pool->Stop(voice_);
    voice_ = {};
}

void AudioSource::Pause() {
    if (HasVoice()) Pool()->Pause(voice_);
}

void AudioSource::UnPause() {
    if (HasVoice()) Pool()->Unpause(voice_);
}

bool AudioSource::IsPlaying() const { return HasVoice() && Pool()->IsPlaying(voice_); }

bool AudioSource::IsPaused() const { return HasVoice() && Pool()->IsPaused(voice_); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
    if (spatialBlend_ > 0 && HasVoice()) Pool()->SetPosition(voice_, gameObject().GetTransform().Position());
}

} // namespace engine
