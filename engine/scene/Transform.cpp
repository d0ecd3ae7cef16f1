/*
 * Converts points, rotations and scales between an object's local space and the world by walking
 * up the parent chain on each call; no world value is stored. The world setters turn their
 * argument into a local value and go through the local setters, so each change also gets a serial
 * that ChangedSince can compare.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

const Transform* ParentTransform(const GameObject& o) {
    GameObject* p = o.Parent();
    return p ? &p->GetTransform() : nullptr;
}

} // namespace

// Scales, rotates, then moves, and hands the result to the parent. With scale (2,2), rotation 90
// and position (5,0), local (1,0) becomes (2,0), then (0,2), then (5,2).
Vec2 Transform::LocalToWorld(Vec2 local) const {
    Vec2 p = Rotate(Vec2::Scale(local, localScale_), localRotation_) + localPosition_;
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->LocalToWorld(p) : p;
}

Vec2 Transform::WorldToLocal(Vec2 world) const {
    const Transform* parent = ParentTransform(owner_);
    Vec2 p = parent ? parent->WorldToLocal(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    // A zero scale has no inverse, so that axis gives 0 instead of dividing by zero.
    return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Transform::Position() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->LocalToWorld(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 world) {
    const Transform* parent = ParentTransform(owner_);
    SetLocalPosition(parent ? parent->WorldToLocal(world) : world);
}

float Transform::Rotation() const {
    const Transform* parent = ParentTransform(owner_);
    return localRotation_ + (parent ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = ParentTransform(owner_);
    SetLocalRotation(worldDegrees - (parent ? parent->Rotation() : 0.0f));
}

void Transform::Watch() {
    for (GameObject* o = &owner_; o; o = o->Parent()) o->GetTransform().watched_ = true;
}

// Ancestors count because moving one moves this object in the world without touching its own
// serial.
bool Transform::ChangedSince(uint64_t since) const {
    for (const GameObject* o = &owner_; o; o = o->Parent())
        if (o->GetTransform().changedAt_ > since) return true;
    return false;
}

Vec2 Transform::LossyScale() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? Vec2::Scale(parent->LossyScale(), localScale_) : localScale_;
}

} // namespace engine
