#pragma once
#include "engine/physics/Collision2D.h"

namespace engine {

// Implemented by components that want contact events of their object's colliders (or of the
// colliders of the body on their object). Events arrive after the physics step, never inside it,
// so a handler may destroy, move or disable anything. Like the usual component engines, handlers
// are called on components that are disabled too, but not on inactive or destroyed objects.
class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

} // namespace engine
