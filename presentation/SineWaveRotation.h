#pragma once
#include "presentation/SineWaveTransform.h"

// Sways its object's local rotation. Objects here turn in the picture's plane only, so z is the
// angle that counts.
class SineWaveRotation : public SineWaveTransform {
public:
    engine::Vec3 GetMagnitude() override;
    void ApplyTransformation(engine::Vec3 value) override;
};
