#pragma once
// Conversions between the engine's types and Box2D's; engine/physics only.
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/math/Vec2.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectTable.h"

namespace engine::physics {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Box2D user data holds the owner's handle, never its address: a stale handle resolves to null.
#if UINTPTR_MAX >= UINT64_MAX
inline uintptr_t PackHandle(ObjectHandle h) { return (static_cast<uintptr_t>(h.index) << 32) | h.generation; }
inline ObjectHandle UnpackHandle(uintptr_t v) {
    return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xFFFFFFFFu)};
}
#else
// 32-bit pointers (the browser build): 22 bits of slot, the low 10 bits of the generation. A stale
// handle then resolves to null unless its slot was reused a multiple of 1024 times since.
inline uintptr_t PackHandle(ObjectHandle h) {
    return h.index < (1u << 22) ? (static_cast<uintptr_t>(h.index) << 10) | (h.generation & 0x3FFu) : 0;
}
inline ObjectHandle UnpackHandle(uintptr_t v) {
    ObjectHandle now = ObjectTable::Current(static_cast<uint32_t>(v >> 10));
    return (now.generation & 0x3FFu) == (v & 0x3FFu) ? now : ObjectHandle{};
}
#endif

} // namespace engine::physics
