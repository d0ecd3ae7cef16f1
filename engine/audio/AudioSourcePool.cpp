/*
 * Makes a fixed set of OpenAL sources once and lends them out as voices. Play takes a free slot,
 * or reclaims or steals one, and returns a handle that the other calls use to find the voice; a
 * stale handle finds nothing and the call has no effect. Each voice keeps its own settings, and
 * the Apply methods combine them with the mixer's gain and cutoff into source properties. Update
 * refills streams, traces new starts and then frees finished voices.
 */
#include "engine/audio/AudioSourcePool.h"

#include <AL/al.h>
#include "engine/audio/AlExtensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/EfxApi.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"

namespace engine {
namespace {

// Mixer groups may boost up to +20 dB; let OpenAL pass that through.
constexpr float kMaxSourceGain = 10.0f;
// Each pool takes the next number, so a handle from an earlier pool is refused even when its slot
// and generation happen to match.
uint32_t gNextPoolSerial = 1;

ALint State(uint32_t source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Trace values as a person wrote them: 0.7f reads 0.7, not 0.699999988.
double TraceNumber(float value) { return std::round(double(value) * 1e6) / 1e6; }

// NaN is replaced first because std::clamp would let it through; infinities clamp to `lo` or `hi`.
float Sanitize(float value, float lo, float hi, float fallback) {
    if (std::isnan(value)) return fallback;
    return std::clamp(value, lo, hi);
}

// `seconds` within the clip: from its start to its last sample.
float TimeIn(const AudioClip& clip, float seconds) {
    // Stops one sample short of the end, because OpenAL rejects an offset outside the buffer. A 2
    // s clip at 44100 Hz allows up to about 1.99998 s.
    const float lastSample = clip.Length() - 1.0f / float(std::max(1, clip.Frequency()));
    return Sanitize(seconds, 0.0f, std::max(0.0f, lastSample), 0.0f);
}

} // namespace

// Works out panning and distance loss itself instead of using OpenAL's distance model. With blend
// 0.5 at twice kFullVolumeRadius, falloff is 0.5 and attenuation is 0.5 + 0.5 * 0.5 = 0.75.
AudioSourcePool::Placement AudioSourcePool::Place(Vec2 position, float spatialBlend) {
    const float blend = Sanitize(spatialBlend, 0.0f, 1.0f, 0.0f);
    Placement placement;
    if (blend <= 0.0f) return placement;
    const float side = std::isfinite(position.x) ? std::clamp(position.x / kPanHalfWidth, -1.0f, 1.0f) : 0.0f;
    const float distance = position.Length();
    // Full volume inside the radius, then inversely proportional to distance. A distance that is
    // not finite counts as out of earshot and gives 0.
    const float falloff = std::isfinite(distance) && distance > kFullVolumeRadius ? kFullVolumeRadius / distance
                          : std::isfinite(distance)                               ? 1.0f
                                                                                  : 0.0f;
    placement.pan = blend * side;
    placement.attenuation = (1.0f - blend) + blend * falloff;
    return placement;
}

AudioSourcePool::AudioSourcePool(AudioDevice& device, AudioMixer& mixer, int capacity)
    : device_(device), mixer_(mixer), serialOfPool_(gNextPoolSerial++) {
    // Leaves voices_ empty, which makes Play return an empty handle without touching OpenAL.
    if (!device_.Ready()) return;
    capacity = std::clamp(capacity, 0, std::max(0, device_.MaxSources()));
    voices_.reserve(size_t(capacity));
    // Clears any error left by earlier calls, which the first check in the loop would otherwise
    // take for a failed source.
    alGetError();
    for (int i = 0; i < capacity; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        Voice voice;
        voice.source = source;
        if (device_.Efx().Available()) {
            ALuint filter = 0;
            device_.Efx().genFilters(1, &filter);
            device_.Efx().filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            voice.filter = filter;
        }
        alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
        // Relative to the listener and without rolloff, so the position set in ApplyPlacement
        // gives only direction; distance is already part of the gain.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        // The browser's OpenAL refuses a gain cap above 1 (ApplyGain caps the gain itself): that
        // error must not count against the next source made.
        alGetError();
        voices_.push_back(std::move(voice));
    }
    if (int(voices_.size()) < capacity) {
        Log::Info("Audio: only " + std::to_string(voices_.size()) + " of " + std::to_string(capacity) +
                  " voices could be made");
    }
    free_.reserve(voices_.size());
    // Pushed in reverse because TakeVoice pops from the back, so slot 0 is handed out first.
    for (size_t i = voices_.size(); i-- > 0;) free_.push_back(uint32_t(i));
    // FlushStarts lists each slot at most once, so it never has to allocate.
    scratch_.reserve(voices_.size());
}

// A voice keeps its AudioStream for reuse by later plays, so the pointer alone does not tell
// whether the current one streams.
bool AudioSourcePool::Voice::Streaming() const { return stream && stream->Active(); }

// The device must outlive the pool: these calls need its context, and filters are deleted through
// its EFX functions.
AudioSourcePool::~AudioSourcePool() {
    for (Voice& voice : voices_) {
        if (voice.stream) voice.stream->Stop();
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        ALuint source = voice.source;
        alDeleteSources(1, &source);
        if (voice.filter) {
            ALuint filter = voice.filter;
            device_.Efx().deleteFilters(1, &filter);
        }
    }
}

AudioSourcePool::Voice* AudioSourcePool::Find(VoiceHandle handle) {
    // The slot check keeps the index in range. Busy and generation together refuse a handle whose
    // play has ended, even after the slot has been given to another sound.
    if (handle.pool != serialOfPool_ || handle.slot >= voices_.size()) return nullptr;
    Voice& voice = voices_[handle.slot];
    return voice.busy && voice.generation == handle.generation ? &voice : nullptr;
}

const AudioSourcePool::Voice* AudioSourcePool::Find(VoiceHandle handle) const {
    return const_cast<AudioSourcePool*>(this)->Find(handle);
}

void AudioSourcePool::Release(uint32_t slot) {
    Voice& voice = voices_[slot];
    if (!voice.busy) return;
    // Must come before the clip and trace id are cleared, so a sound that starts and ends between
    // two updates is still traced. All pending starts are flushed, which keeps them in order.
    if (voice.tracePending) FlushStarts();
    if (voice.Streaming()) voice.stream->Stop();
    alSourceStop(voice.source);
    // OpenAL will not delete a buffer that a source still holds, so the source lets go before the
    // clip reference is dropped.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.clip.reset();
    voice.traceId.clear();
    voice.busy = false;
    // Invalidates every handle to the play that just ended.
    ++voice.generation;
    --active_;
    free_.push_back(slot);
}

void AudioSourcePool::ReclaimFinished() {
    for (uint32_t slot = 0; slot < voices_.size(); ++slot) {
        const Voice& voice = voices_[slot];
        // A source also stops when its queued buffers run out, which for a stream need not be the
        // end of the clip, so Finished is asked too. Paused voices keep their slots.
        if (voice.busy && State(voice.source) == AL_STOPPED && (!voice.Streaming() || voice.stream->Finished())) {
            Release(slot);
        }
    }
}

uint32_t AudioSourcePool::TakeVoice() {
    // Asks OpenAL for every voice's state at most once between updates; further plays into a full
    // pool go straight to stealing.
    if (free_.empty() && !polledSinceUpdate_) {
        ReclaimFinished();
        polledSinceUpdate_ = true;
    }
    if (free_.empty()) {
        // Take over the oldest sound; a loop (music, a held hum) only when nothing else is left.
        uint32_t victim = VoiceHandle::kNoSlot;
        // The first pass skips loops and the second takes any voice. With start serials 5 (a
        // loop), 7 and 9, the victim is 7 although 5 is older. All slots are busy here, so that
        // needs no test.
        for (int pass = 0; pass < 2 && victim == VoiceHandle::kNoSlot; ++pass) {
            for (uint32_t slot = 0; slot < voices_.size(); ++slot) {
                const Voice& v = voices_[slot];
                if (pass == 0 && v.settings.loop) continue;
                if (victim == VoiceHandle::kNoSlot || v.startSerial < voices_[victim].startSerial) victim = slot;
            }
        }
        if (victim == VoiceHandle::kNoSlot) return victim;
        Release(victim);
        ++steals_;
    }
    // After a steal this is the victim's slot, which Release has just pushed.
    const uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
}

VoiceHandle AudioSourcePool::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    if (!clip || voices_.empty() || !clip->Playable()) return {};
    const uint32_t slot = TakeVoice();
    if (slot == VoiceHandle::kNoSlot) return {};

    Voice& voice = voices_[slot];
    voice.busy = true;
    ++active_;
    voice.clip = clip;
    // Orders voices by age for stealing and by start for the trace.
    voice.startSerial = ++serial_;
    voice.tracePending = true;
    voice.settings = settings;
    voice.settings.volume = Sanitize(settings.volume, 0.0f, 1.0f, 1.0f);
    voice.settings.pitch = Sanitize(settings.pitch, 0.0f, 100.0f, 1.0f);
    voice.settings.spatialBlend = Sanitize(settings.spatialBlend, 0.0f, 1.0f, 0.0f);

    const ALuint source = voice.source;
    const VoiceHandle handle{slot, voice.generation, serialOfPool_};
    if (clip->Streamed()) {
        if (!voice.stream) voice.stream = std::make_unique<AudioStream>();
        // Looping the source would repeat whatever buffers are queued, so the stream is given the
        // loop flag instead.
        alSourcei(source, AL_LOOPING, AL_FALSE);
        if (!voice.stream->Start(source, clip, TimeIn(*clip, settings.time), voice.settings.loop)) {
            // The sound never started, so Release must not trace it.
            voice.tracePending = false;
            Release(slot);
            return {};
        }
    } else {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(clip->Buffer()));
        alSourcei(source, AL_LOOPING, voice.settings.loop ? AL_TRUE : AL_FALSE);
    }
    alSourcef(source, AL_PITCH, voice.settings.pitch);
    ApplyPlacement(voice);
    ApplyFilter(voice);
    // An offset set on a stopped source is where the next play begins.
    if (settings.time > 0 && !clip->Streamed()) SetTime(handle, settings.time);
    // Started last, so the first samples mixed already have the right offset, pitch, direction,
    // gain and filter.
    alSourcePlay(source);
    return handle;
}

void AudioSourcePool::Stop(VoiceHandle handle) {
    if (Find(handle)) Release(handle.slot);
}

void AudioSourcePool::Pause(VoiceHandle handle) {
    if (Voice* voice = Find(handle); voice && State(voice->source) == AL_PLAYING) alSourcePause(voice->source);
}

void AudioSourcePool::Unpause(VoiceHandle handle) {
    // The state check matters: alSourcePlay resumes a paused source but restarts a playing one
    // from the beginning.
    if (Voice* voice = Find(handle); voice && State(voice->source) == AL_PAUSED) alSourcePlay(voice->source);
}

bool AudioSourcePool::IsPlaying(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice && State(voice->source) == AL_PLAYING;
}

bool AudioSourcePool::IsPaused(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice && State(voice->source) == AL_PAUSED;
}

// Can still be true after the sound has ended, until the voice is reclaimed; IsPlaying asks OpenAL
// instead.
bool AudioSourcePool::Owns(VoiceHandle handle) const { return Find(handle) != nullptr; }

float AudioSourcePool::Time(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    if (!voice) return 0.0f;
    // A streamed source's own offset covers only its queued buffers, so the stream's position in
    // sample frames is used: 66150 at 44100 Hz is 1.5 s.
    if (voice->Streaming()) return float(double(voice->stream->Position()) / std::max(1, voice->clip->Frequency()));
    ALfloat seconds = 0;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSourcePool::SetTime(VoiceHandle handle, float seconds) {
    Voice* voice = Find(handle);
    if (!voice || !voice->clip) return;
    seconds = TimeIn(*voice->clip, seconds);
    if (voice->Streaming()) voice->stream->Seek(seconds);
    // On a sample, as a streamed voice starts: the same time sounds the same either way.
    else alSourcei(voice->source, AL_SAMPLE_OFFSET, ALint(double(seconds) * voice->clip->Frequency()));
}

float AudioSourcePool::Volume(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice ? voice->settings.volume : 0.0f;
}

void AudioSourcePool::SetVolume(VoiceHandle handle, float volume) {
    if (Voice* voice = Find(handle)) {
        // NaN keeps the current volume; Play has no earlier value and falls back to 1.
        voice->settings.volume = Sanitize(volume, 0.0f, 1.0f, voice->settings.volume);
        ApplyGain(*voice);
    }
}

float AudioSourcePool::Pitch(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice ? voice->settings.pitch : 1.0f;
}

void AudioSourcePool::SetPitch(VoiceHandle handle, float pitch) {
    if (Voice* voice = Find(handle)) {
        voice->settings.pitch = Sanitize(pitch, 0.0f, 100.0f, voice->settings.pitch);
        alSourcef(voice->source, AL_PITCH, voice->settings.pitch);
    }
}

void AudioSourcePool::SetLoop(VoiceHandle handle, bool loop) {
    if (Voice* voice = Find(handle)) {
        voice->settings.loop = loop;
        if (voice->Streaming()) voice->stream->SetLoop(loop);
        else alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioSourcePool::SetSpatialBlend(VoiceHandle handle, float blend) {
    if (Voice* voice = Find(handle)) {
        voice->settings.spatialBlend = Sanitize(blend, 0.0f, 1.0f, 0.0f);
        ApplyPlacement(*voice);
    }
}

void AudioSourcePool::SetPosition(VoiceHandle handle, Vec2 position) {
    if (Voice* voice = Find(handle)) {
        voice->settings.position = position;
        // At blend 0 the position changes nothing, but it is stored above so that a later
        // SetSpatialBlend places the sound correctly.
        if (voice->settings.spatialBlend > 0) ApplyPlacement(*voice);
    }
}

void AudioSourcePool::SetGroup(VoiceHandle handle, AudioMixer::GroupId group) {
    if (Voice* voice = Find(handle)) {
        voice->settings.group = group;
        ApplyGain(*voice);
        ApplyFilter(*voice);
    }
}

void AudioSourcePool::SetLowPass(VoiceHandle handle, float cutoffHz) {
    if (Voice* voice = Find(handle)) {
        voice->settings.lowPassCutoff = cutoffHz > 0 ? cutoffHz : 0;
        ApplyFilter(*voice);
    }
}

void AudioSourcePool::SetTraceId(VoiceHandle handle, std::string_view id) {
    if (Voice* voice = Find(handle)) voice->traceId.assign(id);
}

uint32_t AudioSourcePool::SourceId(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice ? voice->source : 0;
}

void AudioSourcePool::ApplyGain(Voice& voice) {
    const Placement placement = Place(voice.settings.position, voice.settings.spatialBlend);
    float gain = voice.settings.volume * mixer_.EffectiveGain(voice.settings.group) * placement.attenuation;
    // Without EFX a muffled voice is made quieter instead, by the filter's high-frequency gain.
    if (!device_.Efx().Available()) gain *= LowPassGainHF(Cutoff(voice));
    // Nested boosts can pass the cap: +20 dB under a +20 dB parent is 10 * 10 = 100, sent as 10.
    alSourcef(voice.source, AL_GAIN, std::min(gain, kMaxSourceGain));
}

float AudioSourcePool::Cutoff(const Voice& voice) const {
    const float own = voice.settings.lowPassCutoff;
    const float group = mixer_.EffectiveCutoff(voice.settings.group);
    // 0 means no filter, so the minimum applies only when both are set: 300 and 800 give 300,
    // while 0 and 800 give 800 through the maximum.
    return own > 0 && group > 0 ? std::min(own, group) : std::max(own, group);
}

void AudioSourcePool::ApplyPlacement(Voice& voice) {
    const Placement placement = Place(voice.settings.position, voice.settings.spatialBlend);
    // Maps pan -1..1 to -90..90 degrees on a unit circle, so panning never changes the distance.
    // Pan 0 is (0, 0, -1), straight ahead for OpenAL's default listener; 0.5 is about (0.71, 0,
    // -0.71).
    const float angle = placement.pan * std::numbers::pi_v<float> / 2.0f;
    alSource3f(voice.source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
    ApplyGain(voice);
}

void AudioSourcePool::ApplyFilter(Voice& voice) {
    if (!voice.filter) {
        // Without EFX the cutoff acts through the gain, so a changed cutoff has to recompute it.
        if (!device_.Efx().Available()) ApplyGain(voice);
        return;
    }
    const float cutoff = Cutoff(voice);
    if (cutoff <= 0) {
        alSourcei(voice.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    device_.Efx().filterf(voice.filter, AL_LOWPASS_GAIN, 1.0f);
    device_.Efx().filterf(voice.filter, AL_LOWPASS_GAINHF, LowPassGainHF(cutoff));
    // A source copies the filter's values when it is attached, so attach after every change.
    alSourcei(voice.source, AL_DIRECT_FILTER, static_cast<ALint>(voice.filter));
}

void AudioSourcePool::ApplyMixer() {
    for (Voice& voice : voices_) {
        // Idle voices can be skipped because Play applies gain and filter afresh.
        if (!voice.busy) continue;
        ApplyGain(voice);
        ApplyFilter(voice);
    }
}

// Reports starts later than Play itself, so that an id, volume or pitch set right after Play still
// reaches the trace.
void AudioSourcePool::FlushStarts() {
    scratch_.clear();
    for (uint32_t slot = 0; slot < voices_.size(); ++slot) {
        if (voices_[slot].tracePending) scratch_.push_back(slot);
    }
    // Slots are reused in any order, so only the serial tells which sound started first.
    std::sort(scratch_.begin(), scratch_.end(),
              [this](uint32_t a, uint32_t b) { return voices_[a].startSerial < voices_[b].startSerial; });
    const bool tracing = Trace::Enabled();
    for (uint32_t slot : scratch_) {
        Voice& voice = voices_[slot];
        // Cleared even when tracing is off; otherwise turning it on later would report old starts
        // as new.
        voice.tracePending = false;
        if (!tracing || !voice.clip) continue;
        Trace::Emit("sound", {{"id", voice.traceId.empty() ? voice.clip->Name() : voice.traceId},
                              {"volume", TraceNumber(voice.settings.volume)},
                              {"pitch", TraceNumber(voice.settings.pitch)}});
    }
}

void AudioSourcePool::RefillStreams() {
    for (Voice& voice : voices_) {
        if (voice.busy && voice.Streaming()) voice.stream->Refill();
    }
}

// Streams are refilled before source states are polled for finished voices. Resetting the flag at
// the end gives TakeVoice one fresh poll before the next Update.
void AudioSourcePool::Update() {
    RefillStreams();
    FlushStarts();
    ReclaimFinished();
    polledSinceUpdate_ = false;
}

} // namespace engine
