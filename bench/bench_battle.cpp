// A frame of the battle scene at level 50 (tier-4 enemies sliding in, strikes, damage numbers
// coming and going, bars gliding) against an idle frame of the same scene with the battle put
// away. Frames run the whole engine step without drawing.
#include <benchmark/benchmark.h>

#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "minigames/DamageSplash.h"
#include "minigames/LevelUpWindow.h"
#include "minigames/RPGEntity.h"
#include "minigames/RPGManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void Frame() {
    engine::Input::BeginFrame();
    engine::Engine::RunFrame(kFrame, false);
}

// The battle scene with a buddy that never falls; level-ups are answered at once.
RPGManager* Setup(bool battling) {
    engine::Log::SetQuiet(true);
    engine::Engine::Shutdown();
    engine::Time::Reset();
    engine::AudioSystem::Start(engine::AudioSettings{});
    engine::ContentFolder::Instance().SetRoot(BUDDY_BENCH_CONTENT);
    engine::Assets::Clear();
    engine::SceneManager::SetBuilder(&engine::SceneLoader::BuildScene);
    GameStatus::ResetForTests();
    GameStatus::buddyLevel = 50;
    engine::SceneManager::LoadSceneNow("Battle");
    RPGManager* battle = engine::GameObject::Find("Battle")->GetComponent<RPGManager>();
    battle->player->maxHealth = battle->player->health = 1000000000;
    if (!battling) battle->gameObject().SetActive(false);
    return battle;
}

void Answer(RPGManager& battle) {
    if (battle.levelUpWindow && battle.levelUpWindow->Choosing()) battle.levelUpWindow->OnButtonPressed(1);
}

void TearDown() {
    engine::Engine::Shutdown();
    engine::SceneManager::SetBuilder(nullptr);
    engine::Assets::Clear();
    engine::AudioSystem::Shutdown();
    GameStatus::ResetForTests();
}

void Run(benchmark::State& state, bool battling) {
    RPGManager* battle = Setup(battling);
    for (int i = 0; i < 60 * 20; ++i) { // twenty seconds in: enemies have come and gone
        Frame();
        Answer(*battle);
    }
    long splashes = 0, frames = 0;
    for (auto _ : state) {
        Frame();
        Answer(*battle);
        ++frames;
        engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
            if (root.GetComponent<DamageSplash>()) ++splashes;
            return true;
        });
    }
    state.counters["splashes/frame"] = frames ? double(splashes) / double(frames) : 0;
    TearDown();
}

void BM_BattleFrameLevel50(benchmark::State& state) { Run(state, true); }
void BM_IdleFrame(benchmark::State& state) { Run(state, false); }

} // namespace

BENCHMARK(BM_BattleFrameLevel50)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_MAIN();
