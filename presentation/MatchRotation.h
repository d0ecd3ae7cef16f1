#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Copies (or mirrors, with inverse) another object's local angles on chosen axes. Objects turn in
// the picture's plane only, so z is the axis that counts; the offset is added on it either way.
class MatchRotation : public ManagedBehaviour {
public:
    engine::Ref<engine::GameObject> transformToMatch;
    bool matchX = false;
    bool matchY = false;
    bool matchZ = false;
    bool inverse = false;
    engine::Vec3 offset;

    void ManagedUpdate() override;
};
