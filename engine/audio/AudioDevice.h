#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/WavWriter.h"

namespace engine {

struct EfxApi;

// One OpenAL Soft device and its context, made current for the whole process.
//
// The null and wave outputs use OpenAL Soft's loopback device: it mixes only when Advance() asks,
// by the frame's real delta. Unlike a backend with its own mixing thread, playback positions then
// follow the frame loop exactly, so a fixed-step run hears (and traces) the same thing every time,
// and a machine without a sound card needs no special driver setup.
class AudioDevice {
public:
    // Never fails: without a sound device it logs a line and opens the null output; if even that
    // is impossible, or the sound device has not opened after kOpenTimeoutMs, Ready() is false
    // and every sound is silently dropped.
    static constexpr int kOpenTimeoutMs = 2000;
    static std::unique_ptr<AudioDevice> Open(const AudioSettings& settings);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Ready() const { return context_ != nullptr; }
    AudioSettings::Output Output() const { return output_; }
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    // Sources the context allows; the pool asks for no more than this.
    int MaxSources() const { return maxSources_; }
    const EfxApi& Efx() const { return *efx_; }
    // Whether EFX low-pass filters take effect on this device.
    bool HasLowPass() const;
    // Different for every device opened in this process: clips made for an earlier device know
    // their buffers are gone.
    uint32_t Serial() const { return serial_; }

    // Mixes `seconds` of sound on the null and wave outputs (a real device mixes on its own).
    void Advance(double seconds);
    // Called before each block Advance mixes (streamed sounds queue what the block will play).
    void SetBeforeMix(std::function<void()> beforeMix) { beforeMix_ = std::move(beforeMix); }
    uint64_t FramesMixed() const { return framesMixed_; }
    // The most recent block mixed by Advance (interleaved stereo), for tests that listen.
    const std::vector<int16_t>& LastMix() const { return lastMix_; }

private:
    AudioDevice() = default;
    // Makes the context (null: none could be made) current and keeps it and its device; closes
    // both on failure.
    bool TakeDevice(void* device, void* context);
    enum class SystemResult { Opened, None, Stuck };
    SystemResult OpenSystem(int voices);
    bool OpenLoopback(int voices);
    void FinishOpen();

    // ALCdevice* and ALCcontext*, kept opaque so that OpenAL's headers stay inside engine/audio.
    void* device_ = nullptr;
    void* context_ = nullptr;
    AudioSettings::Output output_ = AudioSettings::Output::Null;
    std::string name_;
    int sampleRate_ = 44100;
    int maxSources_ = 0;
    std::unique_ptr<EfxApi> efx_;
    uint32_t serial_ = 0;

    bool loopback_ = false;
    double pendingFrames_ = 0;
    uint64_t framesMixed_ = 0;
    std::vector<float> mixBuffer_;
    std::vector<int16_t> lastMix_;
    std::function<void()> beforeMix_;
    WavWriter wave_;
};

} // namespace engine
