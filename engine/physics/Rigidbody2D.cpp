#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics::FromB2;
using physics::kDegToRad;
using physics::kRadToDeg;
using physics::ToB2;

namespace {
// Box2D needs a positive mass for a dynamic body; content giving 0 gets the smallest one.
constexpr float kMinimumMass = 1e-4f;

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    if (body_) return;
    PhysicsWorld& world = PhysicsWorld::Instance();
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    syncedPosition_ = transform().Position();
    syncedRotation_ = transform().Rotation();
    def.position = ToB2(syncedPosition_);
    def.angle = syncedRotation_ * kDegToRad;
    def.userData.pointer = physics::PackHandle(Handle());
    transform().Watch();
    body_ = world.World().CreateBody(&def);
    ApplySettings();
    world.AddBody(this);
    // Colliders already enabled on this object or below move onto the new body now, so that its
    // mass is right for an impulse given straight away.
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders, true);
    for (Collider2D* c : colliders) c->Rebuild();
    UpdateMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.RemoveBody(this);
    // The colliders' fixtures go with the body; they rebuild elsewhere (a parent's body or their
    // own) from their own records.
    std::vector<Collider2D*> colliders;
    for (Collider2D* c : world.Colliders())
        if (c->AttachedRigidbody() == this) colliders.push_back(c);
    b2Body* body = body_;
    body_ = nullptr;
    for (Collider2D* c : colliders) c->Rebuild();
    world.World().DestroyBody(body);
    sweeping_ = false;
    hasMoveTarget_ = hasRotationTarget_ = false;
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToB2(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(fixedRotation_);
    UpdateMass();
}

void Rigidbody2D::UpdateMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Shapes have density 1; their mass is scaled to the body's, keeping their centre and spread.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float mass = std::max(mass_, kMinimumMass);
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    ApplySettings();
}
void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    UpdateMass();
}
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}
void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}
void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}
void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->SetFixedRotation(fixed);
        UpdateMass();
    }
}

Vec2 Rigidbody2D::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{}; }
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(ToB2(v));
}
float Rigidbody2D::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::Position() const { return body_ ? FromB2(body_->GetPosition()) : transform().Position(); }
float Rigidbody2D::Rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().Rotation(); }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    // Box2D adds accumulated forces into the next step and then clears them: a force acts for
    // exactly one fixed step.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::SyncIn() {
    if (!body_) return;
    const Transform& t = transform();
    Vec2 p = t.Position();
    float r = t.Rotation();
    if (p == syncedPosition_ && r == syncedRotation_) return;
    body_->SetTransform(ToB2(p), r * kDegToRad);
    if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
    syncedPosition_ = p;
    syncedRotation_ = r;
}

void Rigidbody2D::BeforeStep(float dt) {
    if (!body_ || (!hasMoveTarget_ && !hasRotationTarget_)) return;
    b2Vec2 target = hasMoveTarget_ ? ToB2(moveTarget_) : body_->GetPosition();
    float angle = hasRotationTarget_ ? rotationTarget_ * kDegToRad : body_->GetAngle();
    hasMoveTarget_ = hasRotationTarget_ = false;
    // Box2D caps a step's travel; a longer move is a jump.
    bool sweepable = (target - body_->GetPosition()).Length() < 0.9f * b2_maxTranslation &&
                     std::abs(angle - body_->GetAngle()) < 0.9f * b2_maxRotation;
    if (body_->GetType() == b2_kinematicBody && dt > 0 && sweepable) {
        // Sweeping there lets the bodies in the way be pushed rather than overlapped.
        velocityBeforeSweep_ = FromB2(body_->GetLinearVelocity());
        angularBeforeSweep_ = body_->GetAngularVelocity();
        sweeping_ = true;
        body_->SetLinearVelocity((1.0f / dt) * (target - body_->GetPosition()));
        body_->SetAngularVelocity((angle - body_->GetAngle()) / dt);
        body_->SetAwake(true);
    } else {
        body_->SetTransform(target, angle);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::AfterStep() {
    if (!body_) return;
    if (sweeping_) {
        sweeping_ = false;
        body_->SetLinearVelocity(ToB2(velocityBeforeSweep_));
        body_->SetAngularVelocity(angularBeforeSweep_);
    }
    if (body_->GetType() == b2_staticBody || !body_->IsAwake()) {
        // A body put there by MovePosition still shows where it went.
        b2Vec2 p = body_->GetPosition();
        if (FromB2(p) == syncedPosition_ && body_->GetAngle() * kRadToDeg == syncedRotation_) return;
    }
    Transform& t = transform();
    t.SetPosition(FromB2(body_->GetPosition()));
    t.SetRotation(body_->GetAngle() * kRadToDeg);
    // What the object reads back (a parent's transform may round it) is the reference for
    // noticing code moves.
    syncedPosition_ = t.Position();
    syncedRotation_ = t.Rotation();
}

} // namespace engine
