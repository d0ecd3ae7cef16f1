#pragma once
#include <memory>

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// A sprite or a whole texture (a render texture, say) stretched over the graphic's rectangle.
class Image : public Graphic {
public:
    Image();

    std::shared_ptr<engine::Sprite> sprite;

    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) { sprite = std::move(s); }
    // A texture shown instead of the sprite when set.
    const std::shared_ptr<engine::Texture>& Texture() const { return texture; }
    void SetTexture(std::shared_ptr<engine::Texture> t) { texture = std::move(t); }

    void Draw(Painter& painter, const Projection& projection) override;

    static LiveList<Image>& All();

private:
    std::shared_ptr<engine::Texture> texture;
};

} // namespace engine
