#pragma once
#include <cmath>

#include "engine/math/Vec2.h"

namespace engine {

// World to the pixels of the target being drawn (y down): x' = ax + x * ppu, y' = ay - y * ppu.
struct Projection {
    float ax = 0, ay = 0;
    float pixelsPerUnit = 1;

    Vec2 ToTarget(Vec2 world) const { return {ax + world.x * pixelsPerUnit, ay - world.y * pixelsPerUnit}; }
};

} // namespace engine
