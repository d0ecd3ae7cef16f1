#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec2.h"

// Bobs its object between its starting local position and that position plus `magnitude`, on a
// sine of game time.
class SineWaveMovement : public ManagedBehaviour {
public:
    float modifier = 1;
    engine::Vec2 magnitude;
    float speed = 0;      // radians per second
    float timeOffset = 0;

    float Modifier() const { return modifier; }
    void SetModifier(float m) { modifier = m; }

    void ManagedInitialize() override;
    void ManagedUpdate() override;

    engine::Vec2 OriginalMagnitude() const { return originalMagnitude; }

private:
    engine::Vec2 originalMagnitude;
};
