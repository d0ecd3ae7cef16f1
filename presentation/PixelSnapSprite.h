#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "presentation/PixelSnapElement.h"

// Puts a sprite's pixels, not its pivot, on the main camera's 0.01-unit grid while a camera
// draws it (half a pixel off along an axis whose camera pixel count is odd).
class PixelSnapSprite : public PixelSnapElement {
public:
    std::shared_ptr<engine::Sprite> sprite;            // refreshed at every snap
    engine::Ref<engine::SpriteRenderer> spriteRenderer; // found when the component starts

    void Start() override;
    void SnapToPixelGrid() override;
    bool SnapsFor(const engine::Camera& camera) const override;
};
