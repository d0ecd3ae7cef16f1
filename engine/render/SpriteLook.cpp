/*
 * Copies what a sprite renderer shows, then turns that copy into draw parameters for a given
 * projection. In reads the sprite, so it must be set; DrawCamera skips renderers without one.
 */
#include "engine/render/SpriteLook.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

SpriteLook SpriteLook::Of(const SpriteRenderer& r) {
    const Transform& t = r.gameObject().GetTransform();
    return {r.sprite, t.Position(), t.Rotation(), t.LossyScale(), r.flipX, r.flipY, r.DrawColor(), r.textureOffset};
}

Painter::SpriteDraw SpriteLook::In(const Projection& projection) const {
    Painter::SpriteDraw how;
    how.pivotAt = projection.ToTarget(position);
    // Target pixels per sprite pixel: 50 per unit over a sprite's 100 gives 0.5.
    const float k = projection.pixelsPerUnit / sprite->PixelsPerUnit();
    how.scale = scale * k;
    how.rotation = rotation;
    how.flipX = flipX;
    how.flipY = flipY;
    how.tint = tint;
    how.textureOffset = textureOffset;
    return how;
}

} // namespace engine
