// The physics components as scene files name them.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

namespace engine {
// The definition below is written with a qualified name, which needs this earlier declaration
// inside the namespace.
bool PhysicsTypesRegistered();
}

namespace {
// Variables at namespace scope initialize from top to bottom within a source file, so the enum
// names are registered before anything initialized further down. The `&&` skips the second call if
// the first returns false.
const bool enumsRegistered = RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                                                    {"Static", RigidbodyType2D::Static}}) &&
                                     RegisterEnum<ForceMode2D>({{"Force", ForceMode2D::Force},
                                                                {"Impulse", ForceMode2D::Impulse}});
} // namespace


// Each property ties a name to a getter and a setter, so a value set by name goes through the same
// setter as one set from code. Scene files use these names: renaming one breaks the scenes that
// contain it.
BUDDY_REGISTER_COMPONENT(Rigidbody2D, t) {
    t.Property("bodyType", &Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType)
        .Property("mass", &Rigidbody2D::Mass, &Rigidbody2D::SetMass)
        .Property("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale)
        .Property("drag", &Rigidbody2D::Drag, &Rigidbody2D::SetDrag)
        .Property("angularDrag", &Rigidbody2D::AngularDrag, &Rigidbody2D::SetAngularDrag)
        .Property("fixedRotation", &Rigidbody2D::FixedRotation, &Rigidbody2D::SetFixedRotation)
        .Op("WakeUp", &Rigidbody2D::WakeUp)
        .Op("Sleep", &Rigidbody2D::Sleep);
}

BUDDY_REGISTER_COMPONENT(Collider2D, t) {
    t.Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger)
        .Property("friction", &Collider2D::Friction, &Collider2D::SetFriction)
        .Property("bounciness", &Collider2D::Bounciness, &Collider2D::SetBounciness)
        .Property("offset", &Collider2D::Offset, &Collider2D::SetOffset);
}

// Adds `size` to the Collider2D properties, which are listed once above.
BUDDY_REGISTER_COMPONENT(BoxCollider2D, t) {
    t.Inherit<Collider2D>().Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize);
}

BUDDY_REGISTER_COMPONENT(CircleCollider2D, t) {
    t.Inherit<Collider2D>().Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius);
}

BUDDY_REGISTER_COMPONENT(PointListCollider2D, t) {
    t.Inherit<Collider2D>().Property("points", &PointListCollider2D::Points, &PointListCollider2D::SetPoints);
}

// Nothing of its own to add: `points` comes from PointListCollider2D.
BUDDY_REGISTER_COMPONENT(PolygonCollider2D, t) { t.Inherit<PointListCollider2D>(); }

BUDDY_REGISTER_COMPONENT(EdgeCollider2D, t) { t.Inherit<PointListCollider2D>(); }

// Called by the physics world so that this file is linked wherever physics is.
bool engine::PhysicsTypesRegistered() {
    // Naming every flag turns a missing registration into a compile error, and a single false one
    // fails the whole check.
    return enumsRegistered && buddyRegistered_Rigidbody2D && buddyRegistered_Collider2D && buddyRegistered_BoxCollider2D &&
           buddyRegistered_CircleCollider2D && buddyRegistered_PointListCollider2D && buddyRegistered_PolygonCollider2D &&
           buddyRegistered_EdgeCollider2D;
}
