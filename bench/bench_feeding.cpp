// A whole headless frame of the feeding scene with 100, 500, 1,000 and 2,000 foods fed: the frame
// as the game runs it (drawn), the same frame without drawing, and the physics steps alone, so that
// the shares of drawing, physics and game code, and how they grow with the pile, read off one run.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "minigames/FoodSpawner.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/ProcessState.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Frame(bool draw) {
    engine::Input::BeginFrame();
    engine::Engine::RunFrame(kFrame, draw);
}

// The feeding scene with `items` foods dropped a few frames apart and left to settle, as a player
// who pressed the feed button that often sees it.
void FeedScene(int items) {
    // A destroyed scene leaves the game's managers shut down for good; without this every run but
    // the first would time a scene whose game code no longer runs.
    ResetProcessState();
    engine::Window::Options o;
    o.headless = true;
    engine::Window::Open(o);
    engine::Renderer::Install();
    engine::AudioSystem::Start(engine::AudioSettings{});
    engine::ContentFolder::Instance().SetRoot(BUDDY_BENCH_CONTENT);
    engine::SceneManager::SetBuilder(engine::SceneLoader::BuildScene);
    engine::Random::Seed(1);
    engine::SceneManager::LoadSceneNow("Feeding");
    Frame(false);
    FoodSpawner* spawner = FoodSpawner::Instance();
    for (int i = 0; i < items; ++i) {
        spawner->SpawnFood();
        for (int f = 0; f < 4; ++f) Frame(false);
    }
    for (int f = 0; f < 600; ++f) Frame(false);
}

void BM_FeedingFrameDrawn(benchmark::State& state) {
    FeedScene(static_cast<int>(state.range(0)));
    const int drawn = engine::Renderer::FramesDrawn();
    // Every frame painted, as a frame with anything moving is.
    for (auto _ : state) {
        engine::Renderer::Invalidate();
        Frame(true);
    }
    state.counters["drawn"] = engine::Renderer::FramesDrawn() - drawn > 0;
    engine::Engine::Shutdown();
}

// Foods whose bodies are still simulated.
int Simulated() {
    int n = 0;
    for (const auto& item : FoodSpawner::Instance()->activeFood)
        if (auto* body = item ? item->GetComponent<engine::Rigidbody2D>() : nullptr; body && body->Enabled()) ++n;
    return n;
}

void BM_FeedingFrameNotDrawn(benchmark::State& state) {
    FeedScene(static_cast<int>(state.range(0)));
    state.counters["simulated"] = Simulated();
    for (auto _ : state) Frame(false);
    engine::Engine::Shutdown();
}

// Physics of one frame: at 60 frames a second, 5 steps of 0.02 s fall in every 6 frames.
void BM_FeedingPhysicsPerFrame(benchmark::State& state) {
    FeedScene(static_cast<int>(state.range(0)));
    engine::PhysicsWorld& world = engine::PhysicsWorld::Instance();
    int frame = 0;
    for (auto _ : state)
        if (++frame % 6 != 0) world.Step(engine::Time::kFixedDeltaTime);
    engine::Engine::Shutdown();
}

} // namespace

BENCHMARK(BM_FeedingFrameDrawn)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FeedingFrameNotDrawn)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FeedingPhysicsPerFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
