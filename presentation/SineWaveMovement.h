#pragma once
#include "presentation/SineWaveTransform.h"

// Bobs its object's local position.
class SineWaveMovement : public SineWaveTransform {
public:
    engine::Vec3 GetMagnitude() override;
    void ApplyTransformation(engine::Vec3 value) override;
};
