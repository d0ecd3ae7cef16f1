#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// Base of the 2D colliders. While enabled (and its object active) a collider has shapes in the
// world: on the nearest body at or above its object, or, without one, on a static body of its
// own. Its layer is its object's layer. A disabled collider has no shapes: nothing hits it and
// no query finds it.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    // The body the shapes are on; null when the collider stands on its own.
    Rigidbody2D* AttachedRigidbody() const;
    // The object contacts and picks name: the body's object, or this collider's own.
    GameObject& BodyObject() const;
    bool HasShapes() const { return !fixtures_.empty(); }
    // Whether the world point lies inside one of the shapes (edges contain no points).
    bool OverlapPoint(Vec2 world) const;
    // Enabling order; queries report colliders in it.
    uint64_t Serial() const { return serial_; }

    // A shape in the body's frame.
    struct Shape {
        enum class Kind { Circle, Polygon, Edge } kind = Kind::Polygon;
        std::vector<Vec2> points; // circle: the centre
        float radius = 0;
    };
    // Maps points of this object's local space into the body's frame.
    class BodyFrame {
    public:
        Vec2 operator()(Vec2 local) const;
        float RadiusScale() const { return radiusScale_; }

    private:
        friend class Collider2D;
        Vec2 axisX_, axisY_, origin_;
        float radiusScale_ = 1;
    };

    // Engine internals.
    void OnEnable() override;
    void OnDisable() override;
    void Rebuild();
    // Re-attaches, refilters, reshapes or moves its own body when its object changed.
    void SyncIn(bool reattach);
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    int registryIndex = -1;

protected:
    Collider2D();
    virtual void BuildShapes(const BodyFrame& frame, std::vector<Shape>& out) const = 0;
    // Subclasses call this when their shape settings change.
    void ShapeChanged();

private:
    Rigidbody2D* FindBody() const;
    void DestroyFixtures();
    BodyFrame MakeFrame(const GameObject& bodyObject) const;

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    Vec2 offset_;

    bool live_ = false;
    uint64_t serial_ = 0;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr; // the static body of a collider without a Rigidbody2D
    Rigidbody2D* attached_ = nullptr;
    // What the shapes were built from, to notice changes.
    const GameObject* parentAtBuild_ = nullptr;
    int layerAtBuild_ = 0;
    Vec2 scaleAtBuild_{1, 1};
    Vec2 frameAtBuild_[3];
    Vec2 ownBodyPosition_;
    float ownBodyRotation_ = 0;
    uint64_t syncedAt_ = 0; // Transform::ChangeSerial() when the transform was last looked at
};

} // namespace engine
