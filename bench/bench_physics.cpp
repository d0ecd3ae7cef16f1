// One fixed step of 50 awake bodies (balls and boxes piling on a floor) through the engine's
// physics layer (transforms in, step, poses out, contact delivery) against Box2D's bare step of
// the same world.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

// Sits on the floor and on every body, so contact delivery has listeners to call during the steps.
class Counter : public Component, public ContactListener2D {
public:
    int contacts = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
};

// Both benchmarks start from this same world. The library may call a benchmark function several
// times, so each call shuts the engine down and builds afresh.
void Populate(int n) {
    Log::SetQuiet(true);
    Engine::Shutdown();
    SceneManager::LoadSceneNow("Bench");
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SetGravity(PhysicsWorld::kDefaultGravity);
    world.World().SetAllowSleeping(false); // every body stays awake: the costly case
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider2D>()->SetSize({12, 1});
    floor->AddComponent<Counter>();
    for (int i = 0; i < n; ++i) {
        GameObject* o = GameObject::Create("Body");
        // Rows of ten, 1 apart across and 0.6 apart upwards: i = 23 starts at x = -1.5, y = 2.2.
        // No body is wider or taller than 0.5, so none overlap at the start. Ten is even, so a
        // column holds only balls or only boxes.
        o->GetTransform().SetPosition({-4.5f + (i % 10), 1.0f + 0.6f * (i / 10)});
        o->AddComponent<Rigidbody2D>();
        if (i % 2)
            o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        else
            o->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        o->AddComponent<Counter>();
    }
    // Untimed steps let the bodies fall and meet before measuring begins.
    for (int i = 0; i < 60; ++i) world.Step(Time::kFixedDeltaTime);
}

void BM_PhysicsStepThroughLayer(benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)));
    PhysicsWorld& world = PhysicsWorld::Instance();
    for (auto _ : state) world.Step(Time::kFixedDeltaTime);
    Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStepThroughLayer)->Arg(50);

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)));
    // The world belongs to PhysicsWorld, so the reference must not be used after Shutdown.
    // Stepping it directly skips the layer's own work around the step, which is the difference
    // being measured.
    b2World& world = PhysicsWorld::Instance().World();
    for (auto _ : state)
        world.Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStepBareBox2D)->Arg(50);

} // namespace

BENCHMARK_MAIN();
