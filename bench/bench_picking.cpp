// The cursor's pick among 200 interactables spread over the picture (each point under about four
// overlapping ones) against a bare Box2D point query of the same boxes that keeps the hit with
// the greatest sort order. Also the cursor's whole frame: pointer to world, sprite, pick, stay.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "core/FrameLoopManager.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Picking.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "interaction/Interactable2D.h"
#include "interaction/InteractionCursor.h"

namespace {

using engine::Vec2;

// Spacing is less than the box size, so neighbours overlap, but twice the spacing is more than it.
// A point inside the grid therefore lies under one or two columns and one or two rows: one to four
// boxes.
constexpr int kColumns = 20, kRows = 10;
constexpr float kSpacingX = 0.22f, kSpacingY = 0.24f, kSize = 0.4f;

// Row by row: i = 25 is column 5, row 1, centred at (-1.0, -0.86).
Vec2 BoxCentre(int i) {
    return {-2.1f + kSpacingX * float(i % kColumns), -1.1f + kSpacingY * float(i / kColumns)};
}
// Orders run from 0 to 12 and repeat every 13 boxes. Boxes that share a point differ by 1, 19, 20
// or 21 in index, which never gives equal orders, so the topmost box is always unique.
int SortOrderOf(int i) { return (i * 7) % 13; }

// Points across the boxes, the same for both.
std::vector<Vec2> QueryPoints() {
    std::vector<Vec2> points;
    // x sweeps evenly while y jumps about: 5 and 64 share no factor, so each of the 64 heights is
    // used once. Every point falls inside the grid, so a pick should always find a box.
    for (int i = 0; i < 64; ++i) points.push_back({-2.0f + 0.065f * float(i), -1.0f + 0.031f * float((i * 5) % 64)});
    return points;
}

InteractionCursor* Populate() {
    engine::Log::SetQuiet(true);
    engine::Engine::Shutdown();
    FrameLoopManager::ResetForTests();
    InteractionCursor::ResetForTests();
    engine::SceneManager::LoadSceneNow("Bench");
    for (int i = 0; i < kColumns * kRows; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Interactable");
        o->GetTransform().SetPosition(BoxCentre(i));
        o->AddComponent<engine::BoxCollider2D>()->SetSize({kSize, kSize});
        o->AddComponent<Interactable2D>()->sortOrder = SortOrderOf(i);
    }
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 1.35f;
    auto* cursor = engine::GameObject::Create("Cursor")->AddComponent<InteractionCursor>();
    cursor->rayCamera = camera;
    // One undrawn frame runs here so that first-frame work stays out of the timings.
    engine::Engine::RunFrame(1.0 / 60, false);
    return cursor;
}

void BM_CursorPick(benchmark::State& state) {
    InteractionCursor* cursor = Populate();
    // The mask is fetched once, leaving only PickAt in the timed loop.
    const uint32_t mask = cursor->PickMask();
    const std::vector<Vec2> points = QueryPoints();
    size_t k = 0, found = 0;
    for (auto _ : state) {
        // The & 63 wraps the index and works only because there are exactly 64 points, a power of
        // two.
        Interactable2D* hit = cursor->PickAt(points[k++ & 63], mask);
        found += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    // The share of picks that hit something; below 1 means some were missed.
    state.counters["found"] = double(found) / double(state.iterations());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_CursorPick);

// The cursor's frame with the pointer moving from point to point.
void BM_CursorFrame(benchmark::State& state) {
    InteractionCursor* cursor = Populate();
    const engine::Camera& camera = *cursor->rayCamera;
    std::vector<Vec2> screen;
    // Converted beforehand, so the loop times only the cursor's own way from screen to world.
    for (Vec2 p : QueryPoints()) screen.push_back(*engine::Picking::WorldToScreen(camera, p));
    size_t k = 0;
    for (auto _ : state) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition(screen[k++ & 63]);
        // Called directly, not through RunFrame, so the rest of the engine's frame is not timed.
        cursor->ManagedUpdate();
        benchmark::DoNotOptimize(cursor->CurrentInteractable());
    }
    engine::Engine::Shutdown();
}
BENCHMARK(BM_CursorFrame);

// Box2D's area query reports fixtures whose enlarged bounding boxes overlap the area, so TestPoint
// makes the exact check. Returning true keeps the query going; stopping early could miss the
// topmost box.
struct BareHit : b2QueryCallback {
    b2Vec2 point;
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(point)) hits.push_back(f);
        return true;
    }
};

void BM_BareBox2DPointQuery(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    for (int i = 0; i < kColumns * kRows; ++i) {
        b2BodyDef def;
        def.position.Set(BoxCentre(i).x, BoxCentre(i).y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents, so 0.2 makes a box 0.4 wide.
        box.SetAsBox(kSize / 2, kSize / 2);
        b2FixtureDef fixture;
        fixture.shape = &box;
        // Holds the sort order itself, not an address. Orders are never negative, so comparing
        // them unsigned is right.
        fixture.userData.pointer = uintptr_t(SortOrderOf(i));
        body->CreateFixture(&fixture);
    }
    const std::vector<Vec2> points = QueryPoints();
    BareHit query;
    size_t k = 0, found = 0;
    for (auto _ : state) {
        const Vec2 p = points[k++ & 63];
        query.point.Set(p.x, p.y);
        // Clearing keeps the vector's capacity, so later queries seldom allocate.
        query.hits.clear();
        b2AABB aabb;
        aabb.lowerBound = aabb.upperBound = query.point;
        world.QueryAABB(&query, aabb);
        b2Fixture* best = nullptr;
        for (b2Fixture* f : query.hits)
            if (!best || f->GetUserData().pointer > best->GetUserData().pointer) best = f;
        found += best != nullptr;
        benchmark::DoNotOptimize(best);
    }
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_BareBox2DPointQuery);

} // namespace

BENCHMARK_MAIN();
