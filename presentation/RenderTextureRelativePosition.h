#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Places its object, every frame, at the spot of the enlarged picture where a world object is
// drawn: measured from the picture's centre at 0.01 local units per picture pixel, plus offset.
class RenderTextureRelativePosition : public ManagedBehaviour {
public:
    engine::Ref<engine::Camera> renderCamera;
    engine::Ref<engine::GameObject> targetTransform;
    engine::Vec2 offset;

    void ManagedUpdate() override;
};
