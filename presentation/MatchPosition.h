#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Keeps its object on its target's world position (per chosen axis) plus an offset, after the
// target has moved for the frame.
class MatchPosition : public ManagedBehaviour {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec2 offset;
    bool x = true;
    bool y = true;
    bool destroyIfTargetNull = false;

    void ManagedLateUpdate() override;
};
