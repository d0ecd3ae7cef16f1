/*
 * Works out where the graphic's rectangle lands in target pixels and draws the texture there or,
 * without one, the sprite. Each image enters the shared list when constructed, which is how
 * picking finds it.
 */
#include "engine/render/Image.h"

#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/Projection.h"
#include "engine/scene/GameObject.h"

namespace engine {

Image::Image() { All().Add(this); }

LiveList<Image>& Image::All() {
    static LiveList<Image> list;
    return list;
}

void Image::Draw(Painter& painter, const Projection& projection) {
    const Transform& t = gameObject().GetTransform();
    Vec2 lossy = t.LossyScale();
    float sx = lossy.x * projection.pixelsPerUnit, sy = lossy.y * projection.pixelsPerUnit;
    Vec2 pivotAt = projection.ToTarget(t.Position());
    if (texture) {
        // This path takes the scale without its sign and ignores rotation, so a texture is never
        // mirrored or turned.
        float w = size.x * std::fabs(sx), h = size.y * std::fabs(sy);
        float left = pivotAt.x - pivot.x * w, top = pivotAt.y - (1 - pivot.y) * h;
        painter.DrawTexture(*texture, std::round(left), std::round(top), w, h, color);
        return;
    }
    // An empty rectangle would mean dividing by zero, in the scale below and in the painter's
    // wrap.
    if (!sprite || sprite->Rect().w <= 0 || sprite->Rect().h <= 0) return;
    // The image's pivot, not the sprite's, places it: draw from the rectangle's corner.
    engine::Sprite placed(sprite->Texture(), sprite->Rect(), pivot, sprite->PixelsPerUnit());
    Painter::SpriteDraw how;
    how.pivotAt = pivotAt;
    // A sprite 50 pixels wide in a graphic of 200 gets a scale of 4 * sx. The sign stays, and
    // DrawSprite reads a negative scale as a mirror.
    how.scale = {size.x / sprite->Rect().w * sx, size.y / sprite->Rect().h * sy};
    how.rotation = t.Rotation();
    how.tint = color;
    painter.DrawSprite(placed, how);
}

} // namespace engine
