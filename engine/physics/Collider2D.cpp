/*
 * Turns a collider's shapes into Box2D fixtures, on the nearest rigidbody up the hierarchy or else
 * on a static body of its own. Enabling registers the collider and builds; material setters patch
 * the existing fixtures, while geometry changes go through Rebuild, which tears the old build down
 * first. Rebuild records the parent, scale and frame it used, and SyncIn compares the transform
 * with them to choose between doing nothing, moving the static body and rebuilding.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/diag/Log.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics::kDegToRad;
using physics::ToB2;

namespace {

Vec2 Rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Shoelace formula: positive for counter-clockwise points, negative for clockwise. The square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Box2D asserts on (or silently replaces) shapes it cannot handle; such shapes are refused here.
bool UsablePolygon(const std::vector<Vec2>& p) {
    if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if ((p[i] - p[j]).SqrLength() < b2_linearSlop * b2_linearSlop) return false;
    // Points that lie on one line enclose no area and make no polygon.
    return std::abs(SignedArea(p)) > 1e-5f;
}

} // namespace

// Maps a local point through an origin and two axis vectors, which carry rotation, scale and any
// shear together.
Vec2 Collider2D::BodyFrame::operator()(Vec2 local) const { return origin_ + axisX_ * local.x + axisY_ * local.y; }

Collider2D::Collider2D() = default;
// After OnDisable has run, this finds nothing left to destroy.
Collider2D::~Collider2D() {
    live_ = false;
    DestroyFixtures();
}

void Collider2D::OnEnable() {
    // Set before Rebuild, which builds nothing while live_ is false.
    live_ = true;
    PhysicsWorld& world = PhysicsWorld::Instance();
    serial_ = world.NextSerial();
    world.AddCollider(this);
    Rebuild();
}

void Collider2D::OnDisable() {
    live_ = false;
    PhysicsWorld::Instance().RemoveCollider(this);
    DestroyFixtures();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    // Box2D can change this on an existing fixture, so no rebuild is needed; friction and
    // restitution work the same way.
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}
void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}
void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}
void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // While disabled, the new value is only stored; OnEnable builds from it.
    if (live_) Rebuild();
}

// Starts at the collider's own object and climbs. A rigidbody that has no Box2D body at the moment
// is passed over for one further up.
Rigidbody2D* Collider2D::FindBody() const {
    for (const GameObject* o = Owner(); o; o = o->Parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->Body()) return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (live_) return attached_;
    // Switched off: the body it would join.
    return Owner() ? Owner()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

GameObject& Collider2D::BodyObject() const {
    Rigidbody2D* rb = AttachedRigidbody();
    return rb ? rb->gameObject() : gameObject();
}

// Tests the built fixtures, so it is false for a disabled collider, which has none.
bool Collider2D::OverlapPoint(Vec2 world) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(world))) return true;
    return false;
}

void Collider2D::DestroyFixtures() {
    Rigidbody2D* old = attached_;
    // Fixtures go before the static body, because DestroyBody frees a body's fixtures itself and
    // the stored pointers would then dangle.
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
    attached_ = nullptr;
    if (ownBody_) {
        PhysicsWorld::Instance().World().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    // The body has lost this collider's fixtures, so its mass is worked out again.
    if (old && old->Body()) old->UpdateMass();
}

// Brings three local points into the body's frame to get the origin and both axes. The body's
// scale is not divided out, as a Box2D body has only position and angle. With an unrotated
// collider at (3,0), scale 2, and an unrotated body at (1,0), the origin is (2,0) and the axes
// (2,0) and (0,2), so local (1,1) maps to (4,2).
Collider2D::BodyFrame Collider2D::MakeFrame(const GameObject& bodyObject) const {
    const Transform& bt = bodyObject.GetTransform();
    const Transform& t = transform();
    Vec2 bp = bt.Position();
    float br = -bt.Rotation() * kDegToRad;
    auto toBody = [&](Vec2 local) { return Rotate(t.LocalToWorld(local) - bp, br); };
    BodyFrame f;
    f.origin_ = toBody({0, 0});
    f.axisX_ = toBody({1, 0}) - f.origin_;
    f.axisY_ = toBody({0, 1}) - f.origin_;
    Vec2 s = t.LossyScale();
    f.radiusScale_ = std::max(std::abs(s.x), std::abs(s.y));
    return f;
}

void Collider2D::Rebuild() {
    DestroyFixtures();
    if (!live_ || IsDestroyed() || !Owner() || !Owner()->ActiveInHierarchy()) return;
    transform().Watch();

    PhysicsWorld& world = PhysicsWorld::Instance();
    Rigidbody2D* rb = FindBody();
    b2Body* body = nullptr;
    const GameObject* bodyObject = Owner();
    if (rb) {
        body = rb->Body();
        bodyObject = &rb->gameObject();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        // Kept so that SyncIn can tell whether the static body has to move.
        ownBodyPosition_ = transform().Position();
        ownBodyRotation_ = transform().Rotation();
        def.position = ToB2(ownBodyPosition_);
        def.angle = ownBodyRotation_ * kDegToRad;
        def.userData.pointer = physics::PackHandle(Handle());
        ownBody_ = body = world.World().CreateBody(&def);
    }
    attached_ = rb;

    BodyFrame frame = MakeFrame(*bodyObject);
    parentAtBuild_ = Owner()->Parent();
    scaleAtBuild_ = transform().LossyScale();
    frameAtBuild_[0] = frame.origin_;
    frameAtBuild_[1] = frame.axisX_;
    frameAtBuild_[2] = frame.axisY_;

    std::vector<Shape> shapes;
    BuildShapes(frame, shapes);

    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = physics::PackHandle(Handle());
    int refused = 0;
    for (Shape& s : shapes) {
        // Declared outside the switch because def.shape must point at a living object until
        // CreateFixture, which makes its own copy.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (s.kind) {
        case Shape::Kind::Circle:
            // Written as a negated comparison so that a NaN radius is refused too.
            if (s.points.empty() || !(s.radius > b2_linearSlop * 0.5f)) {
                ++refused;
                // Continues the loop over shapes, so a refused shape never reaches CreateFixture
                // and the others are still built.
                continue;
            }
            circle.m_p = ToB2(s.points[0]);
            circle.m_radius = s.radius;
            def.shape = &circle;
            break;
        case Shape::Kind::Polygon: {
            // A negative scale on one axis mirrors the points into clockwise order; reversing
            // makes them counter-clockwise again.
            if (SignedArea(s.points) < 0) std::reverse(s.points.begin(), s.points.end());
            if (!UsablePolygon(s.points)) {
                ++refused;
                continue;
            }
            std::vector<b2Vec2> v;
            for (Vec2 p : s.points) v.push_back(ToB2(p));
            polygon.Set(v.data(), static_cast<int32>(v.size()));
            def.shape = &polygon;
            break;
        }
        case Shape::Kind::Edge:
            if (s.points.size() != 2 || (s.points[0] - s.points[1]).Length() < b2_linearSlop) {
                ++refused;
                continue;
            }
            edge.SetTwoSided(ToB2(s.points[0]), ToB2(s.points[1]));
            def.shape = &edge;
            break;
        }
        fixtures_.push_back(body->CreateFixture(&def));
    }
    if (refused > 0)
        Log::Error("collider on \"" + Owner()->Path() + "\": " + std::to_string(refused) +
                   " shape(s) too small or malformed, left out");
    // Once, after all fixtures are on the body.
    if (rb) rb->UpdateMass();
}

// reattach asks for a fresh look at which body the collider belongs to, even when no transform has
// changed.
void Collider2D::SyncIn(bool reattach) {
    if (!live_) return;
    // Nothing on the way up to the root moved: the shapes and the body stand as they were.
    if (!reattach && !transform().ChangedSince(syncedAt_)) return;
    // Recorded before the checks, so that each way out below counts as synced.
    syncedAt_ = Transform::ChangeSerial();
    // FindBody climbs the hierarchy, so it runs only when reattach is set and the parent is
    // unchanged.
    if (Owner()->Parent() != parentAtBuild_ || (reattach && FindBody() != attached_)) {
        Rebuild();
        return;
    }
    // Below the body's object, a move relative to the body changes the frame and so the shapes. On
    // the body's own object, or with a static body, position and rotation belong to the body and
    // only scale alters the shapes.
    if (attached_ && &attached_->gameObject() != Owner()) {
        BodyFrame f = MakeFrame(attached_->gameObject());
        if (!(f.origin_ == frameAtBuild_[0] && f.axisX_ == frameAtBuild_[1] && f.axisY_ == frameAtBuild_[2])) {
            Rebuild();
            return;
        }
    } else if (transform().LossyScale() != scaleAtBuild_) {
        Rebuild();
        return;
    }
    // A static body is moved in place, keeping its fixtures, and only when its position or
    // rotation differs from the last one set.
    if (ownBody_) {
        Vec2 p = transform().Position();
        float r = transform().Rotation();
        if (p != ownBodyPosition_ || r != ownBodyRotation_) {
            ownBody_->SetTransform(ToB2(p), r * kDegToRad);
            ownBodyPosition_ = p;
            ownBodyRotation_ = r;
        }
    }
}

} // namespace engine
