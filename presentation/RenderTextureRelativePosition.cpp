/*
 * Carries a world position through the camera's viewport into local units on the enlarged picture.
 */
#include "presentation/RenderTextureRelativePosition.h"

using namespace engine;

void RenderTextureRelativePosition::ManagedUpdate() {
    Camera* camera = renderCamera.Get();
    GameObject* target = targetTransform.Get();
    if (!camera || !target) return;
    Vec2 v = camera->WorldToViewportPoint(target->GetTransform().Position());
    Vec2 size = camera->TargetSize();
    // Viewport 0.5 is the centre: 0.75 across a 480-pixel width gives 0.25 * 480 * 0.01 = 1.2
    // units.
    gameObject().GetTransform().SetLocalPosition(
        {(v.x - 0.5f) * size.x * 0.01f + offset.x, (v.y - 0.5f) * size.y * 0.01f + offset.y});
}
