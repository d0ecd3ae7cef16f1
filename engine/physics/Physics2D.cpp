/*
 * Answers point, circle and ray queries against the Box2D world and passes settings such as
 * gravity on to PhysicsWorld. A query syncs transforms first, so moved objects are found where
 * they are now. Box2D then reports candidate fixtures, which are mapped back to their colliders
 * through the handle in their user data and filtered by layer. A collider may own several
 * fixtures, so results are reduced to one entry per collider and put in a fixed order before they
 * are returned.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/b2_world.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics::FromB2;
using physics::ToB2;

namespace {

// A layer outside 0 to 31 matches no mask, not even kAllLayers; the range check also keeps the
// shift defined. Layer 3 tests bit value 8.
bool OnMask(const Collider2D& c, uint32_t mask) {
    int layer = c.Owner()->Layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Null when the handle no longer resolves, so callers check it. The cast relies on fixtures
// carrying collider handles only.
Collider2D* ColliderOf(b2Fixture* f) {
    return static_cast<Collider2D*>(Object::Resolve(physics::UnpackHandle(f->GetUserData().pointer)));
}

// Sorting by serial puts repeats side by side, which std::unique needs: serials 5, 2, 5 become 2,
// 5.
void SortUnique(std::vector<Collider2D*>& out) {
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->Serial() < b->Serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Fixtures whose boxes touch `box`, on the mask, passing `test`.
template <class Test>
void QueryInto(const b2AABB& box, uint32_t mask, Test test, std::vector<Collider2D*>& out) {
    struct Callback : b2QueryCallback {
        Test& test;
        uint32_t mask;
        std::vector<Collider2D*>& out;
        Callback(Test& t, uint32_t m, std::vector<Collider2D*>& o) : test(t), mask(m), out(o) {}
        bool ReportFixture(b2Fixture* f) override {
            // The shape test first: it needs nothing but the fixture, and most boxes fail it.
            if (!test(f)) return true;
            Collider2D* c = ColliderOf(f);
            if (c && OnMask(*c, mask)) out.push_back(c);
            // True keeps the query going; false would end it at this fixture.
            return true;
        }
    } cb(test, mask, out);
    // Clearing keeps the capacity, so a vector reused by the caller need not allocate again.
    out.clear();
    PhysicsWorld::Instance().World().QueryAABB(&cb, box);
    SortUnique(out);
}

template <class Test>
std::vector<Collider2D*> Query(const b2AABB& box, uint32_t mask, Test test) {
    std::vector<Collider2D*> out;
    QueryInto(box, mask, test, out);
    return out;
}

} // namespace

bool Physics2D::ContinuousCollisions() { return PhysicsWorld::Instance().World().GetContinuousPhysics(); }
void Physics2D::SetContinuousCollisions(bool on) { PhysicsWorld::Instance().World().SetContinuousPhysics(on); }

Vec2 Physics2D::Gravity() { return PhysicsWorld::Instance().Gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { PhysicsWorld::Instance().SetGravity(gravity); }
void Physics2D::SyncTransforms() { PhysicsWorld::Instance().SyncTransforms(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, layerMask, out);
    return out;
}

void Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out) {
    SyncTransforms();
    b2Vec2 p = ToB2(point);
    // A box of zero size: it only picks candidates, and TestPoint decides.
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    QueryInto(box, layerMask, [&](b2Fixture* f) { return f->TestPoint(p); }, out);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    // The whole list is needed, because Box2D reports fixtures in its tree's order and not in
    // enabling order.
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
    SyncTransforms();
    b2CircleShape circle;
    circle.m_p.SetZero();
    // A negative radius becomes 0. The circle sits at its own origin and `at` moves it to the
    // centre.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform at(ToB2(center), b2Rot(0));
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{circle.m_radius, circle.m_radius});
    box.upperBound = ToB2(center + Vec2{circle.m_radius, circle.m_radius});
    return Query(box, layerMask, [&](b2Fixture* f) {
        // Distance rather than Box2D's overlap test: that one counts shapes within their skin as touching.
        b2DistanceInput in;
        in.proxyA.Set(&circle, 0);
        in.proxyB.Set(f->GetShape(), 0);
        in.transformA = at;
        in.transformB = f->GetBody()->GetTransform();
        // Measures between surfaces, not centres: circles of radius 1 and 0.5 with centres 3 apart
        // give 1.5, and overlapping ones give 0.
        in.useRadii = true;
        b2SimplexCache cache;
        // b2Distance reads the cache as a starting guess, so it must be marked empty.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        return out.distance <= 0.0f || f->TestPoint(ToB2(center));
    });
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.Normalized();
    // Written as a negation so that a NaN distance also takes this branch. OverlapPointAll does
    // its own sync.
    if (dir.SqrLength() == 0 || !(distance > 0)) {
        for (Collider2D* c : OverlapPointAll(origin, layerMask)) hits.push_back({c, origin, Vec2{}, 0, 0});
        return hits;
    }
    SyncTransforms();
    // Box2D needs a finite segment; farther than this nothing in a phone game's world lies.
    float length = std::isfinite(distance) ? distance : 1e6f;
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * length);
    struct Callback : b2RayCastCallback {
        uint32_t mask;
        float length;
        std::vector<RaycastHit2D> out;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // `dir` has unit length, so the fraction scales straight to a distance: 0.25 of a 10
            // unit ray is 2.5.
            if (c && OnMask(*c, mask)) out.push_back({c, FromB2(point), FromB2(normal), fraction * length, fraction});
            return 1.0f; // every hit, not just the nearest
        }
    } cb;
    cb.mask = layerMask;
    cb.length = length;
    PhysicsWorld::Instance().World().RayCast(&cb, p1, p2);
    // Fixtures arrive in no useful order. Equal fractions fall back to enabling order, so the
    // result is repeatable, and the loop below can keep the first hit of a collider as its
    // nearest.
    std::sort(cb.out.begin(), cb.out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->Serial() < b.collider->Serial();
    });
    // One hit per collider: its nearest shape.
    for (const RaycastHit2D& h : cb.out)
        if (std::none_of(hits.begin(), hits.end(), [&](const RaycastHit2D& k) { return k.collider == h.collider; }))
            hits.push_back(h);
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    // The empty hit has a null collider and so tests false.
    return all.empty() ? RaycastHit2D{} : all.front();
}

} // namespace engine
