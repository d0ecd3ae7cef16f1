// Loading the Main scene from its file: parse, build, resolve, wake.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Log.h"
#include "engine/scene/SceneManager.h"

static void BM_LoadMainScene(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::ContentFolder::Instance().SetRoot(BUDDY_BENCH_CONTENT);
    engine::SceneManager::SetBuilder(&engine::SceneLoader::BuildScene);
    for (auto _ : state) engine::SceneManager::LoadSceneNow("Main");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
