#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include "engine/audio/AlExtensions.h"

#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Never destroyed: clips cached in statics are freed at exit, in whatever order, and ask it
// whether the system still runs. Shutdown() ends the system itself.
std::unique_ptr<AudioSystem>& Current() {
    static auto* current = new std::unique_ptr<AudioSystem>();
    return *current;
}

LPALDEFERUPDATESSOFT gDeferUpdates = nullptr;
LPALPROCESSUPDATESSOFT gProcessUpdates = nullptr;

} // namespace

AudioSystem& AudioSystem::Instance() {
    if (!Current()) Start(AudioSettings{});
    return *Current();
}

bool AudioSystem::Running() { return Current() != nullptr; }

AudioSystem& AudioSystem::Start(const AudioSettings& settings) {
    Current().reset();
    Current().reset(new AudioSystem(settings));
    return *Current();
}

void AudioSystem::Shutdown() { Current().reset(); }

AudioSystem::AudioSystem(const AudioSettings& settings) : device_(AudioDevice::Open(settings)) {
    pool_ = std::make_unique<AudioSourcePool>(*device_, mixer_, settings.voices);
    mixer_.SetOnChange([this] { pool_->ApplyMixer(); });
    device_->SetBeforeMix([this] { pool_->RefillStreams(); });
    if (device_->Ready() && alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        gDeferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        gProcessUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        deferred_ = gDeferUpdates && gProcessUpdates;
    }
    BeginBatch();
    // After the end-of-frame routines, so sounds they start are mixed and traced this frame.
    frameHook_ = Engine::AddHook(Engine::Stage::EndOfFrame, [this] { Update(Time::UnscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    Engine::RemoveHook(frameHook_);
    CommitBatch();
    mixer_.SetOnChange(nullptr);
    device_->SetBeforeMix(nullptr);
    pool_.reset();
    device_.reset();
}

void AudioSystem::BeginBatch() {
    if (deferred_) gDeferUpdates();
}

void AudioSystem::CommitBatch() {
    if (deferred_) gProcessUpdates();
}

void AudioSystem::Update(double realDelta) {
    CommitBatch();
    device_->Advance(realDelta);
    pool_->Update();
    BeginBatch();
}

} // namespace engine
