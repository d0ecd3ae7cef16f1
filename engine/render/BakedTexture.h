#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Sprite;

// A transparent texture that sprites are drawn into once and that keeps them: many things that no
// longer move cost one copy a frame. Each drawing has a place; a higher place covers a lower one
// whatever order they came in (exact for pixels that are fully opaque or fully clear). Drawings
// reach the device when the texture is next used, and count as an upload, so a frame showing the
// texture is painted again; a new window gets them all again.
class BakedTexture : public RenderTexture {
public:
    static std::shared_ptr<BakedTexture> Create(int width, int height);

    // `how` is in the texture's pixels, y down from its top-left corner.
    void Draw(std::shared_ptr<Sprite> sprite, const Painter::SpriteDraw& how, uint64_t place);
    void Clear();
    size_t Count() const { return drawings_.size(); }
    // The part that holds drawings, within the texture (empty: none).
    PixelRect Drawn() const;

private:
    struct Drawing {
        std::shared_ptr<Sprite> sprite;
        Painter::SpriteDraw how;
        uint64_t place = 0;
        float bounds[4] = {}; // left, top, right, bottom, in texture pixels, generously
        bool onDevice = false;
    };

    BakedTexture() = default;
    SDL_Texture* MakeDeviceTexture() override;
    void UpdateDeviceTexture(SDL_Texture* t) override;
    void DrawPending(SDL_Texture* t);

    std::vector<Drawing> drawings_; // by place
    float drawn_[4] = {};
};

} // namespace engine
