#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Follows another object's world position on chosen axes, late in the frame so the target has
// already moved. The offset is added on every axis, also one that keeps its own value.
class MatchPosition : public ManagedBehaviour {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 offset;
    bool x = true;
    bool y = true;
    bool z = true; // the picture has no depth: kept for scene data
    bool destroyIfTargetNull = false;

    void ManagedLateUpdate() override;
};
