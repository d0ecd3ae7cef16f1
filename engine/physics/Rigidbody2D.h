#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: the force acts for one fixed step (Δv = F·Δt/m). Impulse: Δv = I/m at once.
enum class ForceMode2D { Force, Impulse };

// A physics body on its object. Colliders on the object and below it (down to another body) are
// its shapes. The body exists while the component is enabled and its object active.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear damping.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose (the object's while there is no body).
    Vec2 Position() const;
    float Rotation() const;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` during the next step: a kinematic body sweeps there (pushing
    // what is in the way), others are placed there.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    // Engine internals.
    b2Body* Body() const { return body_; }
    void OnEnable() override;
    void OnDisable() override;
    void UpdateMass();
    void SyncIn();
    void BeforeStep(float dt);
    void AfterStep();
    int registryIndex = -1;

private:
    void CreateBody();
    void DestroyBody();
    void ApplySettings();

    b2Body* body_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;

    // The pose last exchanged with the object: a difference means code moved the object.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0;
    bool sweeping_ = false; // a kinematic move's velocity to take back after the step
    Vec2 velocityBeforeSweep_;
    float angularBeforeSweep_ = 0;
};

} // namespace engine
