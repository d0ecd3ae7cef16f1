#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec3.h"

// Spins its object at a constant speed. Objects turn in the picture's plane, so only z counts.
class AutoRotate : public ManagedBehaviour {
public:
    engine::Vec3 rotationSpeed; // degrees per second
    bool local = false;         // set the local rotation instead of the world rotation

    void ManagedUpdate() override;
};
