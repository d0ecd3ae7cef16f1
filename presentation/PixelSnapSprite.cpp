/*
 * Moves a sprite so that its pixel edges fall on the camera's grid. The renderer's hooks ask
 * SnapsFor first, then the snap caches the local position, which the base class writes back after
 * drawing. Grid positions are measured from the main camera, whichever camera is drawing.
 */
#include "presentation/PixelSnapSprite.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void PixelSnapSprite::Start() { spriteRenderer = gameObject().GetComponent<SpriteRenderer>(); }

bool PixelSnapSprite::SnapsFor(const Camera& camera) const {
    const SpriteRenderer* r = spriteRenderer.Get();
    return r && r->IsActiveAndEnabled() && r->sprite && camera.SeesLayer(gameObject().Layer());
}

void PixelSnapSprite::SnapToPixelGrid() {
    SpriteRenderer* r = spriteRenderer.Get();
    sprite = r ? r->sprite : nullptr;
    Camera* camera = Camera::Main();
    // Returning before the restore flag is set means there is nothing to put back.
    if (!camera || !sprite) return;

    Transform& t = gameObject().GetTransform();
    shouldRestorePosition = true;
    cachedLocalPos = t.LocalPosition();

    Vec2 p = t.Position();
    Vec2 c = camera->gameObject().GetTransform().Position();
    Vec2 pivot = sprite->PivotPixels();
    double size = camera->OrthographicSize();
    // Camera pixels per picture pixel: 1 for the pixel cameras.
    double k = size > 0 ? double(camera->PixelHeight()) / (2 * size) / 100.0 : 1.0;
    // A camera with no pixel height would otherwise cause a division by zero below.
    if (k <= 0) k = 1;
    double hx = (camera->PixelWidth() % 2 != 0 ? 0.5 : 0.0) / k;
    double hy = (camera->PixelHeight() % 2 != 0 ? 0.5 : 0.0) / k;
    // nearbyint: halves go to the even neighbour.
    double gx = std::nearbyint((double(p.x) - c.x) / 0.01 - hx);
    double gy = std::nearbyint((double(p.y) - c.y) / 0.01 - hy);
    // Only the pivot's fraction shifts the result. With the camera at 0, an even width, pivot 8.5
    // and x at 0.123, gx is 12 and the fraction 0.5, so the sprite lands at 0.125.
    double x = c.x + (pivot.x - std::nearbyint(pivot.x) + hx + gx) * 0.01;
    double y = c.y + (pivot.y - std::nearbyint(pivot.y) + hy + gy) * 0.01;
    t.SetPosition({float(x), float(y)});
}
