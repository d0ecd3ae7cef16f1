/*
 * Lets the base class's wave drive the scale's x and y; z is dropped on writing.
 */
#include "presentation/SineWaveScale.h"

#include "engine/scene/Transform.h"

engine::Vec3 SineWaveScale::GetMagnitude() {
    engine::Vec2 s = transform().LocalScale();
    return {s.x, s.y, 1};
}

void SineWaveScale::ApplyTransformation(engine::Vec3 value) { transform().SetLocalScale(value.XY()); }
