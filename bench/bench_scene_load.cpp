// Loading the Main scene from its file (parse, build, resolve, wake), and generated scenes of
// 1,000 and 5,000 objects, each with a sprite and a reference to another object, to show how the
// cost grows with the count.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

static void BM_LoadMainScene(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::ContentFolder::Instance().SetRoot(BUDDY_BENCH_CONTENT);
    engine::SceneManager::SetBuilder(&engine::SceneLoader::BuildScene);
    for (auto _ : state) {
        engine::SceneManager::LoadSceneNow("Main");
        // One frame between loads, as the game has: without physics steps, Box2D's list of
        // moved bodies only grows, and each load's teardown searches all of it.
        state.PauseTiming();
        engine::Engine::RunFrame(engine::Time::kFixedDeltaTime, false);
        state.ResumeTiming();
    }
    engine::Engine::Shutdown();
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMicrosecond);

static std::string GeneratedScene(int count) {
    std::string text = "{\"objects\": [\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = "Object " + std::to_string(i);
        const std::string other = "Object " + std::to_string((i * 7919) % count) + "/Part";
        text += std::string(i ? ",\n" : "") + "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(i % 5) +
                ", 0], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"Sprites/Items/food_cookie.png\"}," +
                " {\"type\": \"MatchPosition\", \"target\": \"" + other + "\"}]," +
                " \"children\": [{\"name\": \"Part\"}]}";
    }
    return text + "\n]}\n";
}

static void BM_LoadGeneratedScene(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::ContentFolder::Instance().SetRoot(BUDDY_BENCH_CONTENT);
    const int count = static_cast<int>(state.range(0));
    const engine::JsonDocument document = engine::JsonDocument::Parse(GeneratedScene(count), "generated.json");
    for (auto _ : state) {
        engine::SceneLoader::Result built = engine::SceneLoader::Build(document);
        state.PauseTiming();
        for (auto& o : built.objects) engine::Object::DestroyImmediate(o.Get());
        state.ResumeTiming();
    }
    engine::Engine::Shutdown();
}
BENCHMARK(BM_LoadGeneratedScene)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
