#pragma once
#include "engine/math/Vec2.h"

namespace engine {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale of a game object, local to its parent.
// World values are derived on demand: hierarchies here are shallow.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }

    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;

    // Maps a point from this object's local space to world space and back.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

    GameObject& Owner() const { return owner_; }

private:
    GameObject& owner_;
    Vec2 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

} // namespace engine
