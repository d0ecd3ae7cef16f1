#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/SoundRequest.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

// The one place the game plays sound: one-shot effects by id (each on its own short-lived
// "Audio_<clip>" object in the active scene, gone three clip lengths later) and the music loop
// channels placed under it in the scene. The first controller keeps its object across scene
// loads; a copy a later scene brings removes itself.
class AudioController : public engine::Component {
public:
    static constexpr const char* SOUNDID_REPEAT_DELIMITER = "#";
    static constexpr float DEFAULT_SPATIAL_BLEND = 0.75f;
    static constexpr std::array<int, 1> DEFAULT_LOOPSOURCE_INDICES{0};

    static AudioController* Instance();
    static void SetInstance(AudioController* controller);

    // Scene data: the loop channels (index 0 is the base loop; a cross-fade needs two) and the
    // mixer group every sound effect plays through.
    std::vector<engine::Ref<engine::AudioSource>> loopSources;
    std::string currentSFXMixer;

    // While any fade or cross-fade runs.
    bool Fading() const;

    // Sound effects. Each returns the source that now plays, or nullptr when nothing does (an
    // unknown id, a refused repeat). The source lives on its own object; destroy that object to
    // stop a looping effect early.
    engine::AudioSource* PlaySound2D(std::string_view soundId, const SoundRequest& request = {});
    engine::AudioSource* PlaySound3D(std::string_view soundId, engine::Vec3 position, const SoundRequest& request = {});

    // The effect sources still alive, in the order they were played.
    const std::vector<engine::Ref<engine::AudioSource>>& ActiveSFXSources();
    void SetAllSoundsPaused(bool paused);

    bool RepetitionIsTooFrequent(std::string_view soundId, float frequencyMin, std::string_view entrySuffix = {});
    // "prefix#n" for a random n among the prefix's numbered variations; the prefix itself when it
    // has none; "" for an empty prefix.
    std::string GetRandomVariationOfSound(std::string_view soundPrefix, bool noRepeating);
    // Matched ignoring case.
    std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view soundId) const;

    void MuffleSource(engine::AudioSource* source, float cutoff = 300);
    void UnMuffleSource(engine::AudioSource* source);
    void FadeSourceVolume(engine::AudioSource* source, float volume, float duration, bool obeyTimescale = true);

    // A mixer level in dB for an options slider: 0 dB at full, -80 dB at 0.
    static float GetVolumeFromOptions(int volume, int maxVolume);

    // Loops. Indices name loopSources; one that names no live source is ignored.
    engine::AudioSource* BaseLoopSource() const { return GetLoopSource(0); }
    engine::AudioSource* GetLoopSource(int index) const;
    // Exact name.
    std::shared_ptr<engine::AudioClip> GetLoop(std::string_view loopName) const;
    // Name ignoring case.
    std::shared_ptr<engine::AudioClip> GetLoopClip(std::string_view loopId) const;
    void TrySetLoop(std::string_view loopName, int sourceIndex = 0);
    void RestartLoop(int sourceIndex = 0);
    void SetLoopAndPlay(std::string_view loopName, int sourceIndex = 0, bool looping = true, bool cancelFades = true);
    void StopLoop(int sourceIndex = 0);
    void StopAllLoops();
    void SetLoopPaused(bool paused);
    void ResumeLoop();
    void SetLoopTimeNormalized(float normalizedTime, int loopIndex = 0);

    void CrossFadeLoop(std::string_view loopName, float duration, float volume = 1, float newLoopStartTime = 0);
    // An empty list fades the base loop only.
    void FadeOutLoop(float fadeDuration, const std::vector<int>& sourceIndices = {});
    void FadeInLoop(float fadeDuration, float toVolume, const std::vector<int>& sourceIndices = {});
    void SetLoopVolumeImmediate(float volume, int sourceIndex = 0);
    void SetLoopVolume(float volume, float duration, int sourceIndex = 0, bool cancelOtherFades = true);
    // Ends every fade and cross-fade; each loop's volume goes back to where its fade began.
    void CancelFades();

    void MuffleLoop(float cutoff, int loopIndex = 0);
    void UnMuffleLoop(int loopIndex = 0);

    // The clip libraries, in the order the content folder lists them.
    const std::vector<std::shared_ptr<engine::AudioClip>>& SFX() const { return sfx; }
    const std::vector<std::shared_ptr<engine::AudioClip>>& Loops() const { return loops; }

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadClips();
    int FindSfx(std::string_view soundId) const;
    // The variation pick into pickScratch_, so a pick allocates nothing.
    const std::string& PickVariation(std::string_view soundPrefix, bool noRepeating);
    engine::AudioSource* CreateSoundObject(const std::shared_ptr<engine::AudioClip>& clip, std::string_view traceId,
                                           engine::Vec3 position, bool looping, bool muffled);
    void RememberSource(engine::AudioSource* source);
    // Sound objects whose time is up are put aside and reused rather than destroyed and made
    // again, so a busy frame of sounds allocates nothing; a reused one gets new handles, so it
    // is a new object to everyone who kept the old one.
    void RetireExpired();
    void Retire(engine::GameObject& object);
    engine::GameObject* TakeSpare(bool muffled);
    engine::Routine DoFadeToVolume(float duration, float volume, int sourceIndex);
    engine::Routine DoCrossFade(std::string loopName, float duration, float volume, float newLoopStartTime);
    void StartFades(float fadeDuration, float volume, const std::vector<int>& sourceIndices);
    void StartFade(engine::Routine fade);

    // Looked up by string_view without building a key.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

    std::vector<std::shared_ptr<engine::AudioClip>> sfx;
    size_t longestSfxName_ = 0;
    std::vector<std::shared_ptr<engine::AudioClip>> loops;
    std::vector<engine::Ref<engine::AudioSource>> activeSFX;
    // Real time in double: a float of seconds since start-up is too coarse for a 0.02 s limit
    // after a day or two of play.
    KeyMap<double> limitedFrequencySounds;
    KeyMap<int> lastPlayedSounds;
    struct Expiry {
        double due = 0; // game time
        engine::Ref<engine::GameObject> object;
    };
    std::vector<Expiry> expiries_; // a heap, soonest first
    // Spares that have had a low-pass filter keep it (switched off) for the next muffled sound.
    std::vector<engine::Ref<engine::GameObject>> spares_;
    std::vector<engine::Ref<engine::GameObject>> filteredSpares_;
    int expiryHook_ = 0;
    std::vector<engine::RoutineHandle> fades_; // the fades started; Fading() while one runs
    std::string keyScratch_;
    std::string nameScratch_;
    std::string pickScratch_;
    std::string lowerScratch_;
};
