#pragma once
#include "presentation/SineWaveTransform.h"

// Pulses its object's local scale.
class SineWaveScale : public SineWaveTransform {
public:
    engine::Vec3 GetMagnitude() override;
    void ApplyTransformation(engine::Vec3 value) override;
};
