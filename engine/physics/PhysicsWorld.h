#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

// The one 2D physics world. The engine steps it once per fixed step: transforms of objects moved by
// code go into their bodies first, then the simulation runs, then dynamic and kinematic bodies write
// their poses back to their objects, and last the contacts that began or ended are delivered to the
// objects' ContactListener2D components.
class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    static PhysicsWorld& Instance();

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // One step of `dt` seconds with everything around it (the engine hook calls this).
    void Step(float dt);
    // Brings bodies and shapes in line with their objects: moved, rotated or rescaled objects,
    // changed layers, colliders moved to another body. Queries call it before they look.
    void SyncTransforms();

    // The simulation itself, for engine code (and the benchmark's bare step).
    b2World& World();

    size_t BodyCount() const;
    size_t PendingEventCount() const;

    // Bookkeeping for the components (engine internals).
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    // Colliders look for their body again at the next sync (a body came or went).
    void MarkAttachmentsDirty() { attachmentsDirty_ = true; }
    uint64_t NextSerial() { return ++serial_; }
    const std::vector<Collider2D*>& Colliders() const { return colliders_; }

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

private:
    PhysicsWorld();
    ~PhysicsWorld();
    void Deliver();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    bool attachmentsDirty_ = false;
    uint64_t syncedSerial_ = ~uint64_t(0); // Transform::WatchedChangeSerial() at the last sync
    uint64_t serial_ = 0;
};

} // namespace engine
