#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include "engine/audio/AlExtensions.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/audio/EfxApi.h"
#include "engine/audio/SoundLibraryMessages.h"
#include "engine/diag/Log.h"
#include "engine/platform/Environment.h"

namespace engine {
namespace {

constexpr int kMixChunkFrames = 4096;
// Sources beyond the pool's, for stereo clips' bookkeeping inside OpenAL Soft.
constexpr int kExtraStereoSources = 16;
// The game sends no voice to an effect slot (its filter is each voice's own): without sends,
// OpenAL keeps less mixing state for its voices. The browser's OpenAL has no such attribute.
#ifdef ALC_MAX_AUXILIARY_SENDS
#define BUDDY_NO_SENDS ALC_MAX_AUXILIARY_SENDS, 0,
#else
#define BUDDY_NO_SENDS
#endif
uint32_t gNextSerial = 1;

// A mixed sample as 16-bit PCM, rounded half away from zero as std::lround would, without its
// library call for each sample (most of a long headless run's time): the sum in double is exact.
int16_t ToPcm16(float sample) {
    if (std::isnan(sample)) return 0;
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(static_cast<int>(double(scaled) + (scaled < 0 ? -0.5 : 0.5)));
}

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// OpenAL Soft probes the outputs it is allowed at its first call, whatever device is then asked
// for. A JACK probe can block for ever on a lock a killed process left in /dev/shm, so the
// outputs are named before that call: none but the null output without a sound device, the
// desktop's own outputs with one, unless the player chose others.
#ifdef _WIN32
constexpr const char* kDesktopOutputs = "wasapi,dsound,winmm";
#else
constexpr const char* kDesktopOutputs = "pipewire,pulse,alsa,oss";
#endif

void ChooseOutputs(AudioSettings::Output output) {
    if (output != AudioSettings::Output::Device) {
        Environment::Set("ALSOFT_DRIVERS", "null");
        return;
    }
    if (Environment::Get("ALSOFT_DRIVERS").empty()) Environment::Set("ALSOFT_DRIVERS", kDesktopOutputs);
    SoundLibraryMessages::QuietUnlessAsked();
}

// A context on the device, or null with the device closed.
ALCcontext* ContextOn(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) alcCloseDevice(device);
    return context;
}

// What the opening thread hands over; whichever of the two threads lets go last frees it.
struct SystemOpening {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioSettings& settings) {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->efx_ = std::make_unique<EfxApi>();
    device->sampleRate_ = std::clamp(settings.sampleRate, 8000, 192000);
    device->serial_ = gNextSerial++;
    const int voices = std::max(1, settings.voices);

    ChooseOutputs(settings.output);
    bool opened = false;
    if (settings.output == AudioSettings::Output::Device) {
        switch (device->OpenSystem(voices)) {
        case SystemResult::Opened: opened = true; break;
        case SystemResult::None:
            Log::Info("Audio: no sound device could be opened; playing without sound output");
            break;
        case SystemResult::Stuck:
            // OpenAL may still be busy inside that call: no further call is made into it.
            Log::Error("Audio: the sound device did not open within " + std::to_string(kOpenTimeoutMs / 1000) +
                       " s; playing without sound this run");
            return device;
        }
    }
    if (!opened) {
        device->output_ = settings.output == AudioSettings::Output::Wave ? AudioSettings::Output::Wave
                                                                         : AudioSettings::Output::Null;
        opened = device->OpenLoopback(voices);
        if (!opened) {
            Log::Error("Audio: OpenAL could not open even its null output; all sound is dropped");
            return device;
        }
        if (device->output_ == AudioSettings::Output::Wave) {
            if (device->wave_.Open(settings.wavePath, device->sampleRate_, 2)) {
                Log::Info("Audio: recording the sound output to " + settings.wavePath);
            } else {
                Log::Error("Audio: cannot write " + settings.wavePath + "; the sound output is not recorded");
                device->output_ = AudioSettings::Output::Null;
            }
        }
    }
    device->FinishOpen();
    return device;
}

bool AudioDevice::TakeDevice(void* opened, void* context) {
    if (!context) return false;
    if (!alcMakeContextCurrent(Ctx(context))) {
        alcDestroyContext(Ctx(context));
        alcCloseDevice(Dev(opened));
        return false;
    }
    device_ = opened;
    context_ = context;
    return true;
}

AudioDevice::SystemResult AudioDevice::OpenSystem(int voices) {
#ifdef __EMSCRIPTEN__
    // The browser's device opens at once, and the page has no threads to open it on.
    const ALCint attributes[] = {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, kExtraStereoSources, 0};
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (!TakeDevice(opened, opened ? ContextOn(opened, attributes) : nullptr)) return SystemResult::None;
#else
    // A sound server that does not answer must not stop the game from starting: the device is
    // opened on a thread of its own, and given up on after a while.
    auto opening = std::make_shared<SystemOpening>();
    std::thread([opening, voices] {
        const ALCint attributes[] = {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, kExtraStereoSources, BUDDY_NO_SENDS 0};
        ALCdevice* device = alcOpenDevice(nullptr);
        ALCcontext* context = device ? ContextOn(device, attributes) : nullptr;
        std::lock_guard lock(opening->mutex);
        if (opening->abandoned) {
            if (context) {
                alcDestroyContext(context);
                alcCloseDevice(device);
            }
        } else {
            opening->device = device;
            opening->context = context;
        }
        opening->finished = true;
        opening->done.notify_all();
    }).detach();

    std::unique_lock lock(opening->mutex);
    if (!opening->done.wait_for(lock, std::chrono::milliseconds(kOpenTimeoutMs), [&] { return opening->finished; })) {
        opening->abandoned = true;
        return SystemResult::Stuck;
    }
    if (!TakeDevice(opening->device, opening->context)) return SystemResult::None;
#endif
    output_ = AudioSettings::Output::Device;
    ALCdevice* device = Dev(device_);
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    name_ = name ? name : "sound device";
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) sampleRate_ = rate;
    return SystemResult::Opened;
}

bool AudioDevice::OpenLoopback(int voices) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) return false;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 // Float, converted by us: OpenAL dithers 16-bit output, and
                                 // silence should be exactly silent.
                                 ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            sampleRate_,
                                 ALC_MONO_SOURCES,         voices,
                                 ALC_STEREO_SOURCES,       kExtraStereoSources,
                                 BUDDY_NO_SENDS 0};
    if (!TakeDevice(device, ContextOn(device, attributes))) return false;
    loopback_ = true;
    name_ = output_ == AudioSettings::Output::Wave ? "wave output" : "null output";
    mixBuffer_.resize(size_t(kMixChunkFrames) * 2);
    return true;
}

void AudioDevice::FinishOpen() {
    ALCint mono = 0, stereo = 0;
    alcGetIntegerv(Dev(device_), ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(Dev(device_), ALC_STEREO_SOURCES, 1, &stereo);
    // A device without a limit answers INT_MAX for each (the browser's): the sum must not wrap.
    maxSources_ = static_cast<int>(std::min<long long>(INT_MAX, std::max(0LL, static_cast<long long>(mono)) +
                                                                std::max(0LL, static_cast<long long>(stereo))));
    *efx_ = EfxApi::Load(alcIsExtensionPresent(Dev(device_), "ALC_EXT_EFX") == ALC_TRUE);
    if (!efx_->Available()) Log::Info("Audio: " + name_ + " has no EFX; muffled sounds are made quieter instead of filtered");
    // Positions are placed by the pool relative to the listener; distance attenuation is its own.
    alDistanceModel(AL_NONE);
    // The capacity of the last mix block is fixed now so Advance never allocates.
    lastMix_.reserve(size_t(kMixChunkFrames) * 2);
}

bool AudioDevice::HasLowPass() const { return efx_->Available(); }

AudioDevice::~AudioDevice() {
    wave_.Close();
    if (context_) {
        if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

void AudioDevice::Advance(double seconds) {
    if (!loopback_ || !context_ || !(seconds > 0)) return;
    static auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!render) return;
    // Whole frames only; the remainder carries over so long runs do not drift.
    pendingFrames_ += seconds * sampleRate_;
    auto frames = static_cast<uint64_t>(std::floor(pendingFrames_));
    pendingFrames_ -= double(frames);
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<uint64_t>(frames, kMixChunkFrames));
        if (beforeMix_) beforeMix_();
        render(Dev(device_), mixBuffer_.data(), chunk);
        lastMix_.resize(size_t(chunk) * 2);
        for (size_t i = 0; i < lastMix_.size(); ++i) lastMix_[i] = ToPcm16(mixBuffer_[i]);
        if (wave_.IsOpen()) wave_.Write(lastMix_.data(), size_t(chunk));
        frames -= uint64_t(chunk);
        framesMixed_ += uint64_t(chunk);
    }
}

} // namespace engine
