#pragma once
// Conversions between the engine's types and Box2D's; engine/physics only.
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/math/Vec2.h"
#include "engine/scene/Object.h"

namespace engine::physics {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Box2D user data holds the owner's handle, never its address: a stale handle resolves to null.
static_assert(sizeof(uintptr_t) >= 8, "handles are packed into Box2D's pointer-sized user data");
inline uintptr_t PackHandle(ObjectHandle h) { return (static_cast<uintptr_t>(h.index) << 32) | h.generation; }
inline ObjectHandle UnpackHandle(uintptr_t v) {
    return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xFFFFFFFFu)};
}

} // namespace engine::physics
