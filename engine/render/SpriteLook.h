#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Painter.h"
#include "engine/render/Projection.h"

namespace engine {

class Sprite;
class SpriteRenderer;

// What a sprite renderer shows, taken from it and its object's pose: kept, it can be drawn again
// later under any projection exactly as the renderer drew it then.
struct SpriteLook {
    std::shared_ptr<engine::Sprite> sprite;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1}; // the object's lossy scale
    bool flipX = false, flipY = false;
    Color tint = Color::White();
    Vec2 textureOffset;

    static SpriteLook Of(const SpriteRenderer& renderer);
    Painter::SpriteDraw In(const Projection& projection) const;
};

} // namespace engine
