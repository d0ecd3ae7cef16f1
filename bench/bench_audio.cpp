// Playing many short sounds: the voice pool must not allocate per play once it is warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "HeapAllocations.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/diag/Log.h"

namespace {

// Makes 0.1 s of 16-bit mono square wave: 4410 samples of two bytes. Only the high byte is set,
// giving plus or minus 8192, and i / 40 flips the sign every 20 samples, about 1100 Hz.
std::shared_ptr<engine::AudioClip> MakeClip() {
    engine::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = 44100;
    pcm.bitsPerSample = 16;
    pcm.bytes.resize(4410 * 2);
    for (size_t i = 0; i < pcm.bytes.size(); i += 2) pcm.bytes[i + 1] = (i / 40) % 2 ? 0x20 : 0xE0;
    return engine::AudioClip::FromPcm("button_press", pcm);
}

// Starts 1000 voices with pitches from 0.9 to about 1.1, then updates once, so all the plays fall
// within a single frame.
void OneFrame(engine::AudioSystem& audio, const std::shared_ptr<engine::AudioClip>& clip) {
    engine::VoiceSettings settings;
    settings.group = audio.Mixer().Find("SFX");
    for (int i = 0; i < 1000; ++i) {
        settings.pitch = 0.9f + 0.0002f * float(i);
        const engine::VoiceHandle voice = audio.Voices().Play(clip, settings);
        audio.Voices().SetVolume(voice, 0.5f);
        benchmark::DoNotOptimize(voice);
    }
    audio.Update(1.0 / 60);
}

void BM_ThousandPlaysInOneFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::AudioSettings settings;
    settings.output = engine::AudioSettings::Output::Null;
    auto& audio = engine::AudioSystem::Start(settings);
    const auto clip = MakeClip();
    // Allocations made while the pool first fills happen here, before counting starts.
    OneFrame(audio, clip);  // warm-up

    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        // The difference around the call keeps the benchmark loop's own allocations out of the
        // count.
        const long before = HeapAllocations();
        OneFrame(audio, clip);
        allocations += HeapAllocations() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(allocations) / double(frames);
    state.counters["allocations_total"] = double(allocations);
    // The steal count also covers the warm-up frame, hence frames + 1.
    state.counters["steals_per_frame"] = double(audio.Voices().Steals()) / double(frames + 1);
    state.SetItemsProcessed(int64_t(frames) * 1000);
    engine::AudioSystem::Shutdown();
}
BENCHMARK(BM_ThousandPlaysInOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
