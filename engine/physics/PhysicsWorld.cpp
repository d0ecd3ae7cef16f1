/*
 * Owns the Box2D world and advances it once per fixed step: changes made to objects go in, the
 * world steps, the bodies take up the result, and contact events go out last. Box2D's callbacks
 * only append to a queue, which Deliver later turns into handler calls for both sides of each
 * contact. Events hold handles instead of pointers and are resolved again before each call, since
 * a handler may destroy anything. Bodies and colliders sit in two lists and remember their own
 * index there.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

// Defined beside the component registrations: calling it links them into every program that
// uses physics.
bool PhysicsTypesRegistered();

namespace {

// The point, normal and velocities are filled in for beginning contacts only.
struct ContactEvent {
    ObjectHandle a, b; // colliders
    bool begin = true;
    bool trigger = false;
    Vec2 point, normal; // normal from a to b
    Vec2 velocityA, velocityB;
};

// Keyed by slot: a collider ends all its contacts when its shapes go, before its slot is reused.
uint64_t PairKey(ObjectHandle a, ObjectHandle b) {
    // The larger slot goes in the high half, so the order of the two does not matter: slots 3 and
    // 7 give (7 << 32) | 3 either way.
    return (static_cast<uint64_t>(std::max(a.index, b.index)) << 32) | std::min(a.index, b.index);
}

Vec2 PointVelocity(const b2Body* body, const b2Vec2& point) { return physics::FromB2(body->GetLinearVelocityFromWorldPoint(point)); }

} // namespace

// Box2D reports contacts per pair of shapes inside its step; they are only queued here. A collider
// made of several shapes touches another once for as long as any of its shapes does.
struct PhysicsWorld::Impl : public b2ContactListener {
    b2World world{physics::ToB2(kDefaultGravity)};
    std::vector<ContactEvent> queue;
    // Number of touching shape pairs for each pair of colliders; an entry is erased when it falls
    // to 0.
    std::unordered_map<uint64_t, int> touching;

    void Record(b2Contact* contact, bool begin) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ContactEvent e;
        e.a = physics::UnpackHandle(fa->GetUserData().pointer);
        e.b = physics::UnpackHandle(fb->GetUserData().pointer);
        // Returns before anything is counted, so a contact without two colliders leaves no entry
        // behind.
        if (e.a.index == 0 || e.b.index == 0) return;
        uint64_t key = PairKey(e.a, e.b);
        int& count = touching[key];
        // Only the change from 0 to 1 and the one back to 0 make events. With two shapes landing
        // and leaving, the counts run 1, 2, 1, 0: the first queues an enter, the last an exit.
        count += begin ? 1 : -1;
        if (begin && count != 1) return;
        if (!begin) {
            if (count > 0) return;
            touching.erase(key);
        }
        e.begin = begin;
        e.trigger = fa->IsSensor() || fb->IsSensor();
        if (begin) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            // Sensor contacts have no manifold points, so the position of body A stands in.
            b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
            e.point = physics::FromB2(p);
            e.normal = physics::FromB2(wm.normal);
            // Read inside the callback, before the solver answers the contact; by delivery the
            // bounce would have changed both velocities.
            e.velocityA = PointVelocity(fa->GetBody(), p);
            e.velocityB = PointVelocity(fb->GetBody(), p);
        }
        queue.push_back(e);
    }
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
};

PhysicsWorld& PhysicsWorld::Instance() {
    // Never freed: components may still tear down during static destruction at exit.
    static PhysicsWorld* instance = [] {
        if (!PhysicsTypesRegistered()) Log::Error("physics component types are not registered");
        auto* w = new PhysicsWorld();
        Engine::AddHook(Engine::Stage::FixedStep, [w] { w->Step(Time::kFixedDeltaTime); });
        return w;
    }();
    return *instance;
}

// The listener is set before any fixture can exist, so no begin goes uncounted. Box2D keeps only a
// raw pointer to it; Impl is both the listener and the world's owner, so the two live equally
// long.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { impl_->world.SetContactListener(impl_.get()); }
// Defined here because destroying the unique_ptr needs the complete Impl.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const { return physics::FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { impl_->world.SetGravity(physics::ToB2(gravity)); }
b2World& PhysicsWorld::World() { return impl_->world; }
size_t PhysicsWorld::BodyCount() const { return bodies_.size(); }
size_t PhysicsWorld::PendingEventCount() const { return impl_->queue.size(); }

void PhysicsWorld::AddBody(Rigidbody2D* body) {
    body->registryIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
    // A new body may now be the nearest one for colliders already in the world, so the next sync
    // has to look again.
    attachmentsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
    int i = body->registryIndex;
    if (i < 0) return;
    // The last body fills the gap, so removal takes constant time but changes the order: removing
    // A from A, B, C leaves C, B.
    bodies_[i] = bodies_.back();
    bodies_[i]->registryIndex = i;
    bodies_.pop_back();
    // Must come after the index update above: when the last body is removed, both lines write to
    // the same object. The -1 makes a second removal do nothing.
    body->registryIndex = -1;
    attachmentsDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
    collider->registryIndex = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    int i = collider->registryIndex;
    if (i < 0) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->registryIndex = i;
    colliders_.pop_back();
    collider->registryIndex = -1;
}

void PhysicsWorld::SyncTransforms() {
    // A changed set of bodies forces a full pass even if no transform has moved.
    bool reattach = attachmentsDirty_;
    attachmentsDirty_ = false;
    // Nothing physics mirrors moved since the last look (repeated queries, a frame in which only
    // sprites moved).
    if (!reattach && Transform::WatchedChangeSerial() == syncedSerial_) return;
    // Stored before the loops, so a watched change made while they run is picked up by the next
    // sync.
    syncedSerial_ = Transform::WatchedChangeSerial();
    // Rebuilding a collider never adds or removes one, so the list is stable here.
    for (Collider2D* c : colliders_) c->SyncIn(reattach);
    for (Rigidbody2D* b : bodies_) b->SyncIn();
}

// Handlers run only after the loops over `bodies_` are done, because they may add or remove
// bodies, which would invalidate the iteration.
void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    for (Rigidbody2D* b : bodies_) b->BeforeStep(dt);
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* b : bodies_) b->AfterStep();
    Deliver();
}

namespace {

struct Side {
    Vec2 normal;                 // towards self
    Vec2 selfVelocity, otherVelocity;
};

void DeliverTo(GameObject& object, const ContactEvent& e, const Side& side, ObjectHandle selfHandle,
               ObjectHandle otherHandle) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    // Gathered before the first call, since a handler may add or remove components and shift the
    // indices. The Refs notice components destroyed in the meantime.
    std::vector<Ref<Component>> receivers;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!c->IsDestroyed() && dynamic_cast<ContactListener2D*>(c)) receivers.emplace_back(c);
    }
    for (const Ref<Component>& r : receivers) {
        // An earlier handler may have destroyed or switched off anything.
        Component* c = r.Get();
        auto* self = static_cast<Collider2D*>(Object::Resolve(selfHandle));
        auto* other = static_cast<Collider2D*>(Object::Resolve(otherHandle));
        if (!c || !self || !other || !object.ActiveInHierarchy()) return;
        // A cast across to the listener interface; it succeeds because only components that passed
        // the same cast were gathered.
        auto* listener = dynamic_cast<ContactListener2D*>(c);
        try {
            if (e.trigger) {
                if (e.begin)
                    listener->OnTriggerEnter2D(other);
                else
                    listener->OnTriggerExit2D(other);
            } else {
                Collision2D info;
                info.collider = other;
                info.otherCollider = self;
                info.rigidbody = other->AttachedRigidbody();
                info.otherRigidbody = self->AttachedRigidbody();
                info.gameObject = &other->BodyObject();
                if (e.begin) {
                    info.point = e.point;
                    info.normal = side.normal;
                    // Other at (3, 0) and self at (-1, 0) give (4, 0).
                    info.relativeVelocity = side.otherVelocity - side.selfVelocity;
                    listener->OnCollisionEnter2D(info);
                } else {
                    listener->OnCollisionExit2D(info);
                }
            }
        } catch (const std::exception& ex) {
            Log::Error(std::string("contact handler on \"") + object.Name() + "\" failed: " + ex.what());
        }
    }
}

void DeliverSide(const ContactEvent& e, ObjectHandle selfHandle, ObjectHandle otherHandle, const Side& side) {
    auto* self = static_cast<Collider2D*>(Object::Resolve(selfHandle));
    if (!self || !Object::Resolve(otherHandle)) return;
    Ref<GameObject> own(self->Owner());
    // Looked up before any handler runs, as a handler may detach the collider from its body.
    Ref<GameObject> bodyObject(&self->BodyObject());
    if (GameObject* o = own.Get()) DeliverTo(*o, e, side, selfHandle, otherHandle);
    // A collider on a child object reports to the child first and then to the body's object; when
    // both are the same object it is told once.
    if (bodyObject.Handle() != own.Handle())
        if (GameObject* o = bodyObject.Get()) DeliverTo(*o, e, side, selfHandle, otherHandle);
}

} // namespace

void PhysicsWorld::Deliver() {
    if (impl_->queue.empty()) return;
    // Handlers may end contacts (by disabling or destroying colliders): those queue up for the
    // next step's delivery.
    std::vector<ContactEvent> events;
    // Swapping empties the queue first, so events added by handlers cannot disturb the loop below.
    events.swap(impl_->queue);
    for (const ContactEvent& e : events) {
        // The stored normal points from a to b, while each receiver wants it pointing at itself.
        // With a resting on b it is (0, -1), so a gets (0, 1) and b gets (0, -1).
        DeliverSide(e, e.a, e.b, Side{-e.normal, e.velocityA, e.velocityB});
        DeliverSide(e, e.b, e.a, Side{e.normal, e.velocityB, e.velocityA});
    }
}

} // namespace engine
