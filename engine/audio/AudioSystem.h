#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSourcePool.h"

namespace engine {

// The engine's audio service: one device, its mixer groups and its voice pool.
//
// The app starts it once with the run's settings and shuts it down at exit; anything that needs
// sound before that (a test, a tool) gets the null output on first use. While it runs, Update()
// is called at the end of every engine frame with the frame's real time: it commits the frame's changes to OpenAL in one batch (so a sound
// started and then given its volume in the same call is never heard at the wrong level), mixes
// the null and wave outputs by the frame's real time, frees finished voices and traces the
// sounds that started.
class AudioSystem {
public:
    static AudioSystem& Instance();
    static bool Running();
    // Replaces a running system (its voices stop; clips made for it no longer play).
    static AudioSystem& Start(const AudioSettings& settings);
    static void Shutdown();

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& Device() { return *device_; }
    AudioMixer& Mixer() { return mixer_; }
    AudioSourcePool& Voices() { return *pool_; }

    void Update(double realDelta);

private:
    explicit AudioSystem(const AudioSettings& settings);
    void BeginBatch();
    void CommitBatch();

    std::unique_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    std::unique_ptr<AudioSourcePool> pool_;
    bool deferred_ = false;
    int frameHook_ = 0;
};

} // namespace engine
