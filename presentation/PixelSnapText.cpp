/*
 * Offsets a text locally by the distance from its parent to the nearest grid point; an object
 * without a parent is left alone and has nothing to restore.
 */
#include "presentation/PixelSnapText.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

bool PixelSnapText::SnapsFor(const Camera& camera) const { return camera.SeesLayer(gameObject().Layer()); }

void PixelSnapText::SnapToPixelGrid() {
    GameObject* parent = gameObject().Parent();
    if (!parent) return;
    Transform& t = gameObject().GetTransform();
    shouldRestorePosition = true;
    cachedLocalPos = t.LocalPosition();
    Vec2 q = parent->GetTransform().Position();
    double qx = q.x, qy = q.y;
    // A parent at 0.123 rounds to 0.12, so the local offset is -0.3.
    double x = (std::nearbyint(qx * PPU) / PPU - qx) / 0.01;
    double y = (std::nearbyint(qy * PPU) / PPU - qy) / 0.01;
    t.SetLocalPosition({float(x), float(y)});
}
