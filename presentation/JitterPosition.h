#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec2.h"

// Makes its object wander randomly and smoothly around the local position it started at. The
// render canvas carries one, whose `amount` the screen effects controller drives.
class JitterPosition : public ManagedBehaviour {
public:
    bool onlyX = false;
    float jitterSpeed = 5;       // how fast the offset follows its target, per second
    float jitterFrequency = 0.1f; // seconds between new random targets
    bool toFullExtent = false;   // targets on the unit circle instead of inside it
    engine::Vec2 currentJitterValue;
    engine::Vec2 intendedJitterValue;
    float jitterTimer = 0;
    engine::Vec2 originalPos;
    float amount = 0.05f;

    void Start() override;
    void ManagedUpdate() override;
    // Switches the jitter off and puts the object back where it started.
    void Stop();

private:
    engine::Vec2 NewTarget() const;
};
