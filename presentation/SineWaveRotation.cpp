/*
 * Carries the angle in z through the base class's wave; x and y go unused.
 */
#include "presentation/SineWaveRotation.h"

#include "engine/scene/Transform.h"

engine::Vec3 SineWaveRotation::GetMagnitude() {
    return {0, 0, transform().LocalRotation()};
}

void SineWaveRotation::ApplyTransformation(engine::Vec3 value) { transform().SetLocalRotation(value.z); }
