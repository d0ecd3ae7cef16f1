/*
 * Plays sound effects on pooled objects and music loops on a fixed set of sources, for the one
 * controller that survives scene loads. Awake loads the clips and hooks the end of each frame. A
 * played effect takes a spare object or a new one, and unless it loops it waits in a heap ordered
 * by due time until the hook returns it to the spares. Loops are addressed by index into
 * loopSources, with source 0 as the base. Volume fades pair a tween, which moves the volume, with
 * a routine, which measures the time, so cancelling must end both.
 */
#include "presentation/AudioController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <span>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/diag/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;

namespace {

Ref<AudioController> gInstance;

// ASCII letters only; other bytes pass unchanged, so accented letters in a sound name must match
// exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Whether `name` names a variation of `prefix`: the prefix, then the delimiter, then anything.
bool IsVariationOf(std::string_view name, std::string_view prefix) {
    // A name no longer than the prefix has no character at prefix.size(), so this check must come
    // before the delimiter is read.
    if (name.size() <= prefix.size()) return false;
    return name[prefix.size()] == AudioController::SOUNDID_REPEAT_DELIMITER[0] &&
           EqualsIgnoringCase(name.substr(0, prefix.size()), prefix);
}

int DrawVariation(int count) { return engine::Random::Range(1, count + 1); }

// A tween of a source's volume; the tween keeps the source weakly, so a destroyed source ends it.
void TweenVolume(AudioSource* source, float volume, float duration, engine::Ease ease, bool realTime) {
    // The source is also passed as the tween's owner, which is what lets CancelFades end the tween
    // through CancelAll.
    const Ref<AudioSource> ref(source);
    engine::Tween::Float(
        source, engine::TweenKind::Volume, [ref] { return ref ? ref->Volume() : 0.0f; },
        [ref](float v) {
            if (ref) ref->SetVolume(v);
        },
        volume, duration, ease, realTime);
}

} // namespace

AudioController* AudioController::Instance() { return gInstance.Get(); }

void AudioController::SetInstance(AudioController* controller) { gInstance = controller; }

// A second controller destroys its own object and returns before it loads clips or adds a hook, so
// the first one keeps its library and its running sounds.
void AudioController::Awake() {
    if (AudioController* current = Instance(); current && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    SetInstance(this);
    gameObject().SetParent(nullptr, true);
    gameObject().DontDestroyOnLoad();
    LoadClips();
    // Where the engine counts down its own delayed destructions.
    expiryHook_ = engine::Engine::AddHook(engine::Engine::Stage::EndOfFrame, [this] { RetireExpired(); });
}

// The hook captures this, so it must go before the controller does. Zeroing the handle makes a
// second call do nothing, and a duplicate turned away in Awake has no hook to remove.
void AudioController::OnDestroy() {
    if (expiryHook_) engine::Engine::RemoveHook(expiryHook_);
    expiryHook_ = 0;
}

// Fills sfx and loops from their folders. A folder that can't be listed is logged and leaves its
// own list empty, while the other is still loaded.
void AudioController::LoadClips() {
    auto& content = engine::ContentFolder::Instance();
    const auto load = [&](const std::string& folder, std::vector<std::shared_ptr<AudioClip>>& into) {
        std::vector<std::string> files;
        try {
            files = content.ListFiles(folder);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
            return;
        }
        for (const std::string& file : files) {
            if (!engine::SoundDecoder::IsSoundFile(file)) continue;
            // A broken file costs its own sound, not the whole library.
            try {
                if (auto clip = engine::Assets::Load<AudioClip>(folder + "/" + file)) into.push_back(std::move(clip));
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
            }
        }
    };
    load("Audio/SFX", sfx);
    load("Audio/Loops", loops);
    // Only sfx names are measured, because only sound objects are renamed when they are reused.
    for (const auto& clip : sfx) longestSfxName_ = std::max(longestSfxName_, clip->Name().size());
}

// Sound effects

engine::AudioSource* AudioController::PlaySound2D(std::string_view soundId, const SoundRequest& request) {
    AudioSource* source = PlaySound3D(soundId, engine::Vec3{}, request);
    if (source) source->SetSpatialBlend(0);
    return source;
}

// Checks the repeat limit, picks a variation, finds the clip, and only then takes an object. A
// refused play therefore neither draws a variation nor touches the pool. Volume, time and pitch
// are set after CreateSoundObject, which puts its own defaults on the source.
engine::AudioSource* AudioController::PlaySound3D(std::string_view soundId, engine::Vec3 position,
                                                  const SoundRequest& request) {
    // The repeat check counts the id as asked for, before a variation is picked.
    if (const auto& repetition = request.repetition;
        repetition && RepetitionIsTooFrequent(soundId, repetition->minRepetitionFrequency, repetition->entryId))
        return nullptr;
    std::string_view id = soundId;
    // After this, id points into pickScratch_ and holds only until the next PickVariation.
    if (request.randomization) id = PickVariation(soundId, request.randomization->noRepeating);

    const bool muffled = request.distortion && request.distortion->muffled;
    AudioSource* source = nullptr;
    if (!id.empty()) {
        if (const int index = FindSfx(id); index >= 0)
            source = CreateSoundObject(sfx[size_t(index)], soundId, position, request.looping, muffled);
    }
    if (source) {
        source->SetVolume(request.volume);
        // skipToTime is a fraction of the clip: 0.5 on a 4 s clip starts it at 2 s.
        source->SetTime(source->Clip()->Length() * request.skipToTime);
        if (request.pitch) source->SetPitch(request.pitch->pitch);
        if (muffled) MuffleSource(source, 300);
    }
    RememberSource(source);
    return source;
}

engine::AudioSource* AudioController::CreateSoundObject(const std::shared_ptr<AudioClip>& clip,
                                                        std::string_view traceId, engine::Vec3 position,
                                                        bool looping, bool muffled) {
    // Reuses a spare where there is one. Whatever the last sound may have changed on its source
    // (volume, pitch, looping) has to be reset here, or it would carry over into this one.
    engine::GameObject* object = TakeSpare(muffled);
    AudioSource* source = nullptr;
    if (object) {
        nameScratch_.assign("Audio_");
        nameScratch_ += clip->Name();
        object->SetName(nameScratch_);
        object->GetTransform().SetPosition(position.XY());
        object->SetActive(true);
        source = object->GetComponent<AudioSource>();
        source->SetVolume(1);
        source->SetPitch(1);
        source->SetLoop(false);
    } else {
        // Room for any clip's name, so the object can be renamed for any later sound in place.
        std::string name;
        // 6 is the length of "Audio_".
        name.reserve(6 + std::max(clip->Name().size(), longestSfxName_));
        name += "Audio_";
        name += clip->Name();
        object = engine::GameObject::Create(std::move(name));
        object->GetTransform().SetPosition(position.XY());
        source = object->AddComponent<AudioSource>();
    }
    source->SetClip(clip);
    source->SetTime(0);
    source->SetMixerGroup(currentSFXMixer);
    source->SetSpatialBlend(DEFAULT_SPATIAL_BLEND);
    // The trace names the sound the game asked for, not the variation file that answered.
    source->SetTraceId(traceId != clip->Name() ? traceId : std::string_view{});
    source->Play();
    if (looping) {
        // Lives until whoever holds it destroys it.
        source->SetLoop(true);
    } else {
        // Three lengths, so that a slowed pitch still finishes. Counted like the engine's delayed
        // destructions: the frame the sound started in counts in full.
        const double lifetime = std::max(3.0 * double(clip->Length()), 1e-3);
        // A 2 s clip is kept for 6 s of game time. The 1 ms floor gives a clip of no length a due
        // time after the start of its frame.
        expiries_.push_back({engine::Time::GameTime() - double(engine::Time::DeltaTime()) + lifetime, object});
        // The reversed comparison makes this a min-heap with the earliest due time at the front.
        // RetireExpired must pop with the same ordering.
        std::push_heap(expiries_.begin(), expiries_.end(), [](const Expiry& a, const Expiry& b) { return a.due > b.due; });
    }
    return source;
}

// Looks first among the spares that match the request: those with a filter for a muffled sound,
// those without for a plain one. This saves adding filters to more and more objects; the other
// list is used before a new object is made.
engine::GameObject* AudioController::TakeSpare(bool muffled) {
    auto& preferred = muffled ? filteredSpares_ : spares_;
    auto& other = muffled ? spares_ : filteredSpares_;
    for (auto* list : {&preferred, &other}) {
        while (!list->empty()) {
            engine::GameObject* object = list->back().Get();
            // Popped before the check, so a dead reference leaves the list too and the loop goes
            // on to the next.
            list->pop_back();
            // A scene load takes the spares of its scene with it.
            if (object && object->GetComponent<AudioSource>()) return object;
        }
    }
    return nullptr;
}

void AudioController::RetireExpired() {
    const auto later = [](const Expiry& a, const Expiry& b) { return a.due > b.due; };
    // The small allowance keeps rounding in the due time from holding an object for another frame.
    const double now = engine::Time::GameTime() + 1e-6;
    while (!expiries_.empty() && expiries_.front().due <= now) {
        // pop_heap moves the earliest entry to the back, where it is read and removed.
        std::pop_heap(expiries_.begin(), expiries_.end(), later);
        engine::GameObject* object = expiries_.back().object.Get();
        expiries_.pop_back();
        // Destroyed early by whoever held it: nothing to do.
        if (object) Retire(*object);
    }
}

void AudioController::Retire(engine::GameObject& object) {
    object.SetActive(false); // stops the sound
    auto* filter = object.GetComponent<engine::AudioLowPassFilter>();
    // The filter stays on the object but is switched off, because TakeSpare may hand this object
    // to a plain sound. MuffleSource switches it on again.
    if (filter) filter->SetEnabled(false);
    object.SetName({});
    engine::Lifecycle::Renew(object);
    (filter ? filteredSpares_ : spares_).emplace_back(&object);
}

void AudioController::RememberSource(AudioSource* source) {
    if (!source) return;
    // Only live sources are ever read back, so dead entries are dropped before the list would
    // grow: a long run plays a sound per typed letter and must not keep every one of them.
    if (activeSFX.size() == activeSFX.capacity()) std::erase_if(activeSFX, [](const Ref<AudioSource>& s) { return !s; });
    activeSFX.emplace_back(source);
}

// Drops dead references first, so callers may use every entry without a null check. The result is
// the member list itself, which the next sound played can change.
const std::vector<Ref<AudioSource>>& AudioController::ActiveSFXSources() {
    std::erase_if(activeSFX, [](const Ref<AudioSource>& s) { return !s; });
    return activeSFX;
}

// Reaches only effects that exist at the time of the call; loops are paused by SetLoopPaused.
void AudioController::SetAllSoundsPaused(bool paused) {
    for (const Ref<AudioSource>& ref : ActiveSFXSources()) {
        if (paused) ref->Pause();
        else ref->UnPause();
    }
}

bool AudioController::RepetitionIsTooFrequent(std::string_view soundId, float frequencyMin,
                                              std::string_view entrySuffix) {
    const double now = engine::Time::RealTimeSinceStartup();
    // The suffix gives one sound several independent limits, one for each entry id.
    keyScratch_.assign(soundId);
    keyScratch_.append(entrySuffix);
    const auto found = limitedFrequencySounds.find(keyScratch_);
    if (found == limitedFrequencySounds.end()) {
        limitedFrequencySounds.emplace(keyScratch_, now);
        return false;
    }
    // With a minimum of 0.5 s and a sound let through at 10.0, a request at 10.3 or exactly 10.5
    // is refused; one at 10.6 passes and becomes the new reference time. Real time is used, so the
    // game's time scale has no effect.
    if (now - double(frequencyMin) > found->second) {
        found->second = now;
        return false;
    }
    // Refused plays leave the time alone: the interval counts from the last sound heard.
    return true;
}

// Returns a copy, so the caller's string outlives the next pick.
std::string AudioController::GetRandomVariationOfSound(std::string_view soundPrefix, bool noRepeating) {
    return PickVariation(soundPrefix, noRepeating);
}

// Counts the clips named prefix, delimiter, anything, and draws a number from 1 to that count.
// Variations must therefore be numbered from 1 without gaps: with three of them the ids end in 1,
// 2 or 3, and a missing number finds no clip. Without variations the prefix itself is the id; an
// empty prefix gives an empty id, which plays nothing.
const std::string& AudioController::PickVariation(std::string_view soundPrefix, bool noRepeating) {
    pickScratch_.clear();
    if (soundPrefix.empty()) return pickScratch_;
    int count = 0;
    for (const auto& clip : sfx)
        if (IsVariationOf(clip->Name(), soundPrefix)) ++count;
    if (count == 0) {
        pickScratch_.assign(soundPrefix);
        return pickScratch_;
    }
    int n = DrawVariation(count);
    if (noRepeating) {
        if (auto last = lastPlayedSounds.find(soundPrefix); last == lastPlayedSounds.end()) {
            lastPlayedSounds.emplace(std::string(soundPrefix), n);
        } else {
            int counter = 0;
            // Draws again while the number equals the last one for this prefix. The limit of 100
            // ends the loop when there is a single variation, which can only repeat.
            while (n == last->second && counter < 100) {
                n = DrawVariation(count);
                ++counter;
            }
            if (counter >= 99) engine::Log::Info("Broke out of infinite loop! AudioController.PlayRandomSound.");
            last->second = n;
        }
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    pickScratch_.assign(soundPrefix);
    pickScratch_ += SOUNDID_REPEAT_DELIMITER;
    pickScratch_.append(digits, end);
    return pickScratch_;
}

// The first match in loading order wins; -1 means there is none.
int AudioController::FindSfx(std::string_view soundId) const {
    for (size_t i = 0; i < sfx.size(); ++i)
        if (EqualsIgnoringCase(sfx[i]->Name(), soundId)) return int(i);
    return -1;
}

std::shared_ptr<AudioClip> AudioController::GetAudioClip(std::string_view soundId) const {
    const int index = FindSfx(soundId);
    return index >= 0 ? sfx[size_t(index)] : nullptr;
}

void AudioController::MuffleSource(AudioSource* source, float cutoff) {
    if (!source || !source->Owner()) return;
    // One filter per object: muffling again only moves its cutoff, so one unmuffle undoes it.
    auto* filter = source->gameObject().GetComponent<engine::AudioLowPassFilter>();
    if (!filter) filter = source->gameObject().AddComponent<engine::AudioLowPassFilter>();
    filter->SetCutoffFrequency(cutoff);
    filter->SetEnabled(true);
}

// Removes the filter altogether, so an effect unmuffled while it plays later retires to the plain
// spares.
void AudioController::UnMuffleSource(AudioSource* source) {
    if (!source || !source->Owner()) return;
    if (auto* filter = source->gameObject().GetComponent<engine::AudioLowPassFilter>()) engine::Object::Destroy(filter);
}

void AudioController::FadeSourceVolume(AudioSource* source, float volume, float duration, bool obeyTimescale) {
    if (!source) return;
    // The tween takes a real-time flag, hence the inversion. No routine is started, so Fading does
    // not count this fade.
    TweenVolume(source, volume, duration, engine::Ease::None, !obeyTimescale);
}

// Maps a slider to a mixer level from -80 (silent) to 0 (full). The fifth root raises the low end
// of the slider: 5 of 10 gives 0.5^0.2 = 0.87 and so about -10.4, where a straight line would give
// -40.
float AudioController::GetVolumeFromOptions(int volume, int maxVolume) {
    // A slider outside its range (or without one) must not hand the mixer a boost or a NaN.
    const float fraction = maxVolume > 0 ? std::clamp(float(volume) / float(maxVolume), 0.0f, 1.0f) : 0.0f;
    return -80.0f * (1.0f - std::pow(fraction, 0.2f));
}

// Loops

engine::AudioSource* AudioController::GetLoopSource(int index) const {
    if (index < 0 || size_t(index) >= loopSources.size()) return nullptr;
    return loopSources[size_t(index)].Get();
}

// Matches the exact case, as the comparison in CrossFadeLoop does; GetLoopClip ignores case.
std::shared_ptr<AudioClip> AudioController::GetLoop(std::string_view loopName) const {
    for (const auto& clip : loops)
        if (clip->Name() == loopName) return clip;
    return nullptr;
}

std::shared_ptr<AudioClip> AudioController::GetLoopClip(std::string_view loopId) const {
    for (const auto& clip : loops)
        if (EqualsIgnoringCase(clip->Name(), loopId)) return clip;
    return nullptr;
}

// An unknown name or a missing source changes nothing: the old clip and its pitch stay.
void AudioController::TrySetLoop(std::string_view loopName, int sourceIndex) {
    AudioSource* source = GetLoopSource(sourceIndex);
    auto clip = GetLoop(loopName);
    if (!source || !clip) return;
    source->SetClip(std::move(clip));
    source->SetPitch(1);
}

void AudioController::RestartLoop(int sourceIndex) {
    AudioSource* source = GetLoopSource(sourceIndex);
    if (!source) return;
    source->Stop();
    source->SetTime(0);
    source->SetVolume(1);
    source->SetPitch(1);
    source->Play();
}

// Fades are cancelled first because RestartLoop sets the volume to 1, and a tween still running
// would move it away again. With an unknown name the clip already on the source is restarted.
void AudioController::SetLoopAndPlay(std::string_view loopName, int sourceIndex, bool looping, bool cancelFades) {
    if (cancelFades) CancelFades();
    TrySetLoop(loopName, sourceIndex);
    RestartLoop(sourceIndex);
    if (AudioSource* source = GetLoopSource(sourceIndex)) source->SetLoop(looping);
}

void AudioController::StopLoop(int sourceIndex) {
    if (AudioSource* source = GetLoopSource(sourceIndex)) source->Stop();
}

void AudioController::StopAllLoops() {
    // A cross-fade still waiting would start the base source again after it was stopped here.
    CancelFades();
    for (const Ref<AudioSource>& source : loopSources)
        if (source) source->Stop();
}

void AudioController::SetLoopPaused(bool paused) {
    for (const Ref<AudioSource>& source : loopSources) {
        if (!source) continue;
        if (paused) source->Pause();
        else source->UnPause();
    }
}

void AudioController::ResumeLoop() {
    for (const Ref<AudioSource>& source : loopSources) {
        if (!source) continue;
        // A paused source goes on from where it was; one that still isn't playing after this had
        // been stopped and is started.
        source->UnPause();
        if (!source->IsPlaying()) source->Play();
    }
}

void AudioController::SetLoopTimeNormalized(float normalizedTime, int loopIndex) {
    AudioSource* source = GetLoopSource(loopIndex);
    if (!source || !source->Clip()) return;
    const float length = source->Clip()->Length();
    // Keeps the position at least 0.1 s before the end: 1.0 on a 60 s loop gives 59.9. A clip
    // shorter than 0.1 s starts at 0.
    source->SetTime(std::clamp(length * normalizedTime, 0.0f, std::max(0.0f, length - 0.1f)));
}

// Fades

engine::Routine AudioController::DoFadeToVolume(float duration, float volume, int sourceIndex) {
    if (AudioSource* source = GetLoopSource(sourceIndex)) TweenVolume(source, volume, duration, engine::Ease::InOut, false);
    // The tween moves the volume by itself; this wait lasts as long, so that awaiting callers and
    // Fading know when the fade is over. Without a source the wait still runs.
    co_await engine::WaitSeconds{duration};
}

// Counted by the routines themselves rather than a flag each sets and clears, so that fades side
// by side, or ending in the same frame as another begins, cannot clear it early.
bool AudioController::Fading() const {
    return std::any_of(fades_.begin(), fades_.end(), [](const engine::RoutineHandle& h) { return h.IsRunning(); });
}

void AudioController::StartFade(engine::Routine fade) {
    // Finished handles are dropped here, so the list doesn't grow with every fade.
    std::erase_if(fades_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    fades_.push_back(StartRoutine(std::move(fade)));
}

void AudioController::CancelFades() {
    // Stops every routine of this controller, not only fades. The tweens run on without their
    // routines, so they are cancelled separately below. Volumes stay at whatever level they had
    // reached.
    StopAllRoutines();
    fades_.clear();
    for (const Ref<AudioSource>& source : loopSources)
        if (source) engine::Tween::CancelAll(source.Get());
}

// Cancels once before the loop, so the new fades run side by side. An empty list means the default
// sources.
void AudioController::StartFades(float fadeDuration, float volume, const std::vector<int>& sourceIndices) {
    CancelFades();
    const std::span<const int> indices =
        sourceIndices.empty() ? std::span<const int>(DEFAULT_LOOPSOURCE_INDICES) : std::span<const int>(sourceIndices);
    for (int index : indices) StartFade(DoFadeToVolume(fadeDuration, volume, index));
}

// Only the volume moves: the loops go on playing silently at 0, and FadeInLoop likewise doesn't
// start a stopped source.
void AudioController::FadeOutLoop(float fadeDuration, const std::vector<int>& sourceIndices) {
    StartFades(fadeDuration, 0, sourceIndices);
}

void AudioController::FadeInLoop(float fadeDuration, float toVolume, const std::vector<int>& sourceIndices) {
    StartFades(fadeDuration, toVolume, sourceIndices);
}

void AudioController::SetLoopVolumeImmediate(float volume, int sourceIndex) {
    // A running fade would overwrite the volume set below.
    CancelFades();
    if (AudioSource* source = GetLoopSource(sourceIndex)) source->SetVolume(volume);
}

void AudioController::SetLoopVolume(float volume, float duration, int sourceIndex, bool cancelOtherFades) {
    if (cancelOtherFades) CancelFades();
    StartFade(DoFadeToVolume(duration, volume, sourceIndex));
}

void AudioController::CrossFadeLoop(std::string_view loopName, float duration, float volume, float newLoopStartTime) {
    // Asking for the loop that already plays changes nothing, running fades included.
    if (AudioSource* base = BaseLoopSource(); base && base->Clip() && base->Clip()->Name() == loopName) return;
    // Checked before cancelling, so an unknown name leaves running fades alone.
    if (!GetLoop(loopName)) return;
    CancelFades();
    // The routine outlives this call, so it gets its own copy of the name instead of the caller's
    // view.
    StartFade(DoCrossFade(std::string(loopName), duration, volume, newLoopStartTime));
}

// Half the duration fades the old loop out and half fades the new one in: 4 s gives 2 s each. If
// the base source isn't playing, the first half is skipped and the whole takes 2 s.
engine::Routine AudioController::DoCrossFade(std::string loopName, float duration, float volume,
                                             float newLoopStartTime) {
    const float half = duration / 2;
    if (AudioSource* base = BaseLoopSource(); base && base->Clip() && base->IsPlaying()) {
        // Started beside this routine while source 0 is awaited, so both fall together. It must be
        // StartFade: the public fade calls cancel all routines, this one included.
        StartFade(DoFadeToVolume(half, 0, 1));
        co_await DoFadeToVolume(half, 0, 0);
    }
    // The new loop always goes to the base source; source 1 is only ever faded out.
    TrySetLoop(loopName, 0);
    // Looked up again, since the source may have been destroyed during the wait.
    if (AudioSource* base = BaseLoopSource()) {
        base->SetTime(0);
        base->Play();
    }
    // Must follow TrySetLoop, because the position is worked out from the new clip's length.
    SetLoopTimeNormalized(newLoopStartTime, 0);
    co_await DoFadeToVolume(half, volume, 0);
}

void AudioController::MuffleLoop(float cutoff, int loopIndex) { MuffleSource(GetLoopSource(loopIndex), cutoff); }

void AudioController::UnMuffleLoop(int loopIndex) { UnMuffleSource(GetLoopSource(loopIndex)); }
