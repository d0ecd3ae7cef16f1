// 10,000 routines each waiting one frame: one resume through the scheduler against a raw
// coroutine_handle::resume(), and the heap allocations per resume (expected: none).
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "HeapAllocations.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

constexpr int kRoutines = 10000;

// Adds nothing to Component; it is there to start the routines on.
class Host : public engine::Component {};

// Never finishes, so the number of waiting routines stays the same from frame to frame.
engine::Routine Forever() {
    for (;;) co_await engine::NextFrame{};
}

void BM_SchedulerResume(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine::Shutdown();
    engine::SceneManager::LoadSceneNow("Bench");
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    for (int i = 0; i < kRoutines; ++i) host->StartRoutine(Forever());
    long before = 0, resumes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Time::BeginFrame(1.0 / 60); // a new frame, so every NextFrame is due
        // Read while the clock is stopped, so that only the resume stage itself is timed.
        before = HeapAllocations();
        state.ResumeTiming();
        engine::Scheduler::ResumeUpdateStage();
        state.PauseTiming();
        // Sums heap allocations, not resumes; divided by the iterations below, it gives
        // allocations per frame of 10,000 resumes.
        resumes += HeapAllocations() - before;
        state.ResumeTiming();
    }
    // One item is one resume, as in BM_RawResume, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(resumes) / state.iterations());
    engine::Engine::Shutdown();
}

// The least a coroutine type needs. It has no destructor, so whoever holds the handle must destroy
// the frame.
struct Raw {
    struct promise_type {
        Raw get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Creation runs none of the body; the first resume enters the loop and stops at its
        // co_await.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

Raw RawForever() {
    for (;;) co_await std::suspend_always{};
}

void BM_RawResume(benchmark::State& state) {
    std::vector<std::coroutine_handle<Raw::promise_type>> handles;
    // The temporary Raw goes away, but its frame lives on through the copied handle.
    for (int i = 0; i < kRoutines; ++i) handles.push_back(RawForever().h);
    for (auto _ : state)
        for (auto h : handles) h.resume();
    state.SetItemsProcessed(state.iterations() * kRoutines);
    // Allowed because every coroutine is suspended at its co_await; without it the frames would
    // leak.
    for (auto h : handles) h.destroy();
}

} // namespace

BENCHMARK(BM_SchedulerResume)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawResume)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
