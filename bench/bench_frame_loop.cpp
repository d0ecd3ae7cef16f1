// One frame of the game's frame loop (update, fixed and late passes) over N managed behaviours
// with trivial hooks, against a plain loop of virtual calls over the same objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/FrameLoopManager.h"
#include "core/ManagedBehaviour.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

class Trivial : public ManagedBehaviour {
public:
    int counter = 0;
    void ManagedUpdate() override { ++counter; }
    void ManagedFixedUpdate() override { ++counter; }
    void ManagedLateUpdate() override { ++counter; }
};

void Populate(int n) {
    engine::Log::SetQuiet(true);
    engine::Engine::Shutdown();
    FrameLoopManager::ResetForTests();
    engine::SceneManager::LoadSceneNow("Bench");
    // A few objects hold many behaviours each, as real scenes do.
    engine::GameObject* holder = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 100 == 0) holder = engine::GameObject::Create("Holder");
        holder->AddComponent<Trivial>();
    }
}

void BM_FrameLoopPasses(benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)));
    FrameLoopManager* m = FrameLoopManager::Instance();
    for (auto _ : state) {
        m->ExecuteIteration(FrameLoopManager::IterationType::FixedUpdate);
        m->ExecuteIteration(FrameLoopManager::IterationType::Update);
        m->ExecuteIteration(FrameLoopManager::IterationType::LateUpdate);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::Shutdown();
}

// Real virtual calls, as the loop in the game makes: the compiler may not guess the one type here.
__attribute__((optimize("no-devirtualize-speculatively", "no-devirtualize"))) void BM_PlainVirtualLoop(
    benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)));
    std::vector<ManagedBehaviour*> list;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        for (Trivial* t : root.GetComponents<Trivial>()) list.push_back(t);
        return true;
    });
    for (auto _ : state) {
        for (ManagedBehaviour* b : list) b->ManagedFixedUpdate();
        for (ManagedBehaviour* b : list) b->ManagedUpdate();
        for (ManagedBehaviour* b : list) b->ManagedLateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::Shutdown();
}

} // namespace

BENCHMARK(BM_FrameLoopPasses)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
