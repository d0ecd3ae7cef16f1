#pragma once
#include "core/ManagedBehaviour.h"

// Holds chosen axes of its object's world rotation at fixed angles, whatever its parents do.
// Objects turn in the picture's plane only, so x and y are kept for scene data but hold nothing.
class FixedRotation : public ManagedBehaviour {
public:
    bool fixX = false;
    bool fixY = false;
    bool fixZ = false;
    float xRotation = 0; // degrees
    float yRotation = 0;
    float zRotation = 0;

    void ManagedUpdate() override;
};
