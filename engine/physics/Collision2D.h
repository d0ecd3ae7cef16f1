#pragma once
#include "engine/math/Vec2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One side's view of a contact that began or ended. The pointers are valid for the call only;
// keep a Ref to anything needed later.
struct Collision2D {
    Collider2D* collider = nullptr;      // the other object's collider
    Collider2D* otherCollider = nullptr; // the receiving side's own collider
    Rigidbody2D* rigidbody = nullptr;    // the other side's body; null for a collider without one
    Rigidbody2D* otherRigidbody = nullptr;
    // The other object: the one owning the other side's body, or its collider's object when it has none.
    GameObject* gameObject = nullptr;
    // Where the shapes first touched (world units), and the normal pointing from the other side
    // towards the receiver. Zero for an ending contact.
    Vec2 point;
    Vec2 normal;
    // The other side's velocity minus the receiver's at the moment the contact began.
    Vec2 relativeVelocity;
};

} // namespace engine
