#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr; // valid for the call only
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Queries of the physics world. They see enabled colliders only (triggers included), on the
// layers of `layerMask` (Layers::Mask), where their objects are now. Several hits come in the
// order their colliders were enabled.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    // Continuous collision (on by default) keeps fast bodies from passing through static shapes;
    // a scene whose bodies are all slow against thick shapes may turn it off: a big pile resting on
    // static shapes costs it many sub-steps each step.
    static bool ContinuousCollisions();
    static void SetContinuousCollisions(bool on);

    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    // The same into `out` (cleared first), for callers that query every frame without allocating.
    static void OverlapPointAll(Vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out);
    // The first of OverlapPointAll, or null.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);

    // Hits along the ray, nearest first. A zero direction is a cast that does not move: it
    // hits the colliders containing the origin, at distance 0.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                uint32_t layerMask = kAllLayers);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = kAllLayers);

    static void SyncTransforms();
};

} // namespace engine
