// 1,000 sound requests in one frame through the audio controller, as the game makes them (typed
// letters with a pitch and a repeat limit, button clicks with a pitch variation, a random pick
// among variations, a muffled effect), and the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include "HeapAllocations.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "presentation/AudioController.h"

namespace {

constexpr int kRequests = 1000;
constexpr double kFrame = 1.0 / 60;

AudioController* Setup() {
    engine::Log::SetQuiet(true);
    engine::Engine::Shutdown();
    engine::Time::Reset();
    engine::AudioSystem::Start(engine::AudioSettings{});
    engine::ContentFolder::Instance().SetRoot(BUDDY_BENCH_CONTENT);
    engine::Assets::Clear();
    engine::SceneManager::LoadSceneNow("Bench");
    auto* controller = engine::GameObject::Create("Audio Controller")->AddComponent<AudioController>();
    controller->currentSFXMixer = "SFX";
    return controller;
}

void TearDown() {
    engine::Engine::Shutdown();
    engine::Assets::Clear();
    engine::AudioSystem::Shutdown();
}

// The game's own mix of requests; one in five names nothing, and most typed letters are refused by
// their repeat limit. Returns how many played.
int Requests(AudioController& audio) {
    AudioParams::Distortion muffled;
    muffled.muffled = true;
    int played = 0;
    for (int i = 0; i < kRequests; ++i) {
        engine::AudioSource* source = nullptr;
        switch (i % 5) {
        case 0:
            source = audio.PlaySound2D("buddy_voice_1", {.pitch = AudioParams::Pitch(0.95f, 1.05f),
                                                        .repetition = AudioParams::Repetition(0.075f, "")});
            break;
        case 1:
            source = audio.PlaySound2D("button_press_chunk",
                                       {.pitch = AudioParams::Pitch(AudioParams::Pitch::Variation::Small)});
            break;
        case 2:
            source = audio.PlaySound2D("munch", {.randomization = AudioParams::Randomization(true)});
            break;
        case 3: source = audio.PlaySound2D("ball_land", {.volume = 0.5f, .distortion = muffled}); break;
        default: source = audio.PlaySound2D("no_such_sound"); break;
        }
        played += source != nullptr;
        benchmark::DoNotOptimize(source);
    }
    return played;
}

// Every request that plays gets its own sound object (a retired one, once warm) and a voice from
// the engine's fixed pool. Expected: no allocation once warm.
void BM_ThousandPlaySound2DInOneFrame(benchmark::State& state) {
    AudioController* audio = Setup();
    // Warm-up: 10 s of frames, well past three lengths of the longest effect, so sound objects are
    // being retired and reused as fast as they are asked for.
    for (int i = 0; i < 600; ++i) {
        Requests(*audio);
        engine::Engine::RunFrame(kFrame, false);
    }
    long counted = 0, frames = 0, played = 0;
    for (auto _ : state) {
        const long before = HeapAllocations();
        played += Requests(*audio);
        counted += HeapAllocations() - before;
        state.PauseTiming();
        engine::Engine::RunFrame(kFrame, false);
        state.ResumeTiming();
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["played_per_frame"] = double(played) / double(frames);
    state.counters["allocs_per_frame"] = double(counted) / double(frames);
    state.counters["allocs_per_played_sound"] = played ? double(counted) / double(played) : 0.0;
    TearDown();
}
BENCHMARK(BM_ThousandPlaySound2DInOneFrame)->Unit(benchmark::kMicrosecond);

// The controller's own work on every request (repeat check, variation pick, clip lookup, pitch
// draw) for 1,000 requests that end before a sound object is needed: refused by the repeat limit,
// or a variation prefix or id with no clip. Expected: no allocation once warm.
void BM_ThousandRequestsThatPlayNothing(benchmark::State& state) {
    AudioController* audio = Setup();
    const auto frame = [&] {
        int played = 0;
        for (int i = 0; i < kRequests; ++i) {
            engine::AudioSource* source = nullptr;
            switch (i % 4) {
            case 0:
                source = audio->PlaySound2D("buddy_voice_1", {.pitch = AudioParams::Pitch(0.95f, 1.05f),
                                                             .repetition = AudioParams::Repetition(1e6f, "")});
                break;
            case 1:
                source = audio->PlaySound2D("button_mouseover",
                                            {.volume = 0.5f,
                                             .pitch = AudioParams::Pitch(AudioParams::Pitch::Variation::Small),
                                             .repetition = AudioParams::Repetition(1e6f, "")});
                break;
            case 2:
                source = audio->PlaySound2D("no_such_variations", {.randomization = AudioParams::Randomization(true)});
                break;
            default: source = audio->PlaySound2D("no_such_sound_with_a_long_name"); break;
            }
            played += source != nullptr;
            benchmark::DoNotOptimize(source);
        }
        return played;
    };
    frame(); // warm-up: the first of each limited sound plays and its key is stored
    engine::Engine::RunFrame(kFrame, false);
    long counted = 0, frames = 0, played = 0;
    for (auto _ : state) {
        const long before = HeapAllocations();
        played += frame();
        counted += HeapAllocations() - before;
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["played"] = double(played);
    state.counters["allocs_per_frame"] = double(counted) / double(frames);
    TearDown();
}
BENCHMARK(BM_ThousandRequestsThatPlayNothing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
