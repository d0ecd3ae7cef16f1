/*
 * Lets the base class's wave drive the local x and y; z is dropped on writing.
 */
#include "presentation/SineWaveMovement.h"

#include "engine/scene/Transform.h"

engine::Vec3 SineWaveMovement::GetMagnitude() {
    engine::Vec2 p = transform().LocalPosition();
    return {p.x, p.y, 0};
}

void SineWaveMovement::ApplyTransformation(engine::Vec3 value) { transform().SetLocalPosition(value.XY()); }
