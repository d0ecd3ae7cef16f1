#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec3.h"

// Swings one property of its object between the value it had at start and that value plus
// `magnitude`, on a sine wave of game time. Subclasses say which property.
class SineWaveTransform : public ManagedBehaviour {
public:
    engine::Vec3 magnitude;
    float speed = 0;      // radians per second
    float timeOffset = 0; // radians

    float Modifier() const { return modifier; }
    // Scales the swing; the ageing shrinks it every frame.
    void SetModifier(float value) { modifier = value; }
    const engine::Vec3& OriginalMagnitude() const { return originalMagnitude; }

    virtual engine::Vec3 GetMagnitude() = 0;
    virtual void ApplyTransformation(engine::Vec3 value) = 0;

    void Start() override;
    void ManagedUpdate() override;

private:
    float modifier = 1;
    engine::Vec3 originalMagnitude;
};
