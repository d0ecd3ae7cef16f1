/*
 * Runs each frame as a fixed sequence of passes, with hooks called at set points between them. The
 * hooks, the unspent fixed-step time and the quit state live in one shared object that outlasts
 * the frames. Asking to quit only records the request and its code; the caller has to read it and
 * act.
 */
#include "engine/Engine.h"

#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct EngineState {
    std::map<int, std::pair<Engine::Stage, Engine::Hook>> hooks;
    int nextHook = 1;
    double fixedAccumulator = 0;
    bool quit = false;
    int exitCode = 0;
    bool quitNotified = false;
};

EngineState& E() {
    static EngineState state;
    return state;
}

// Ids only grow and the map is sorted by id, which is what gives the order of adding.
void RunHooks(Engine::Stage stage) {
    for (auto& [id, entry] : E().hooks)
        if (entry.first == stage && entry.second) entry.second();
}

} // namespace

int Engine::AddHook(Stage stage, Hook hook) {
    int id = E().nextHook++;
    E().hooks.emplace(id, std::make_pair(stage, std::move(hook)));
    return id;
}

void Engine::RemoveHook(int id) { E().hooks.erase(id); }

void Engine::RunFrame(double realDelta, bool drawWanted) {
    EngineState& e = E();
    Time::BeginFrame(realDelta);
    Lifecycle::RunPendingStarts();

    // Fixed steps catch up with the game time this frame added.
    e.fixedAccumulator += Time::DeltaTime();
    Time::SetInFixedStep(true);
    // Unspent time carries over: from zero, a frame of 0.05 s runs two 0.02 s steps and leaves
    // 0.01 s. The small tolerance still runs a step when rounding leaves the sum just short.
    while (e.fixedAccumulator >= Time::kFixedDeltaTime - 1e-7) {
        e.fixedAccumulator -= Time::kFixedDeltaTime;
        Lifecycle::RunTicks(Tick::Fixed);
        RunHooks(Stage::FixedStep);
        RunHooks(Stage::AfterFixedPass);
    }
    Time::SetInFixedStep(false);

    // Starts whatever the fixed steps left pending before the update pass reaches it.
    Lifecycle::RunPendingStarts();
    Lifecycle::RunTicks(Tick::Update);
    Scheduler::ResumeUpdateStage();
    RunHooks(Stage::AfterUpdate);
    Lifecycle::RunTicks(Tick::Late);
    RunHooks(Stage::AfterLate);
    if (drawWanted) RunHooks(Stage::Draw);
    Scheduler::ResumeEndOfFrameStage();
    RunHooks(Stage::EndOfFrame);

    ObjectTable::AdvanceDelayed(Time::DeltaTime());
    ObjectTable::FlushDestroyed();
    SceneManager::ProcessPendingLoad();
}

void Engine::RequestQuit(int exitCode) {
    // The first request's code wins: 3 followed by 0 leaves 3.
    if (!E().quit) E().exitCode = exitCode;
    E().quit = true;
}

bool Engine::QuitRequested() { return E().quit; }
int Engine::ExitCode() { return E().exitCode; }

void Engine::NotifyApplicationQuit() {
    if (E().quitNotified) return;
    // Set before the call, so a quit handler that comes back here returns at once.
    E().quitNotified = true;
    Lifecycle::ApplicationQuit();
}

void Engine::Shutdown() {
    SceneManager::Shutdown();
    Scheduler::Reset();
    Lifecycle::Reset();
    // Hooks and the id counter are kept, so registrations survive a shutdown.
    EngineState& e = E();
    e.fixedAccumulator = 0;
    e.quit = false;
    e.exitCode = 0;
    e.quitNotified = false;
}

} // namespace engine
