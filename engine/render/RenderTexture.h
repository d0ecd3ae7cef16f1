#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// An off-screen picture a camera draws into (the low-resolution game picture). Nearest-neighbour
// filtering like every texture; its content is lost when the window is reopened. It is copied
// opaque, without blending: a camera clears it with its background colour.
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    // Reads the picture back as straight RGBA (0xRRGGBBAA), top row first; empty on failure.
    std::vector<uint32_t> ReadPixels();

protected:
    RenderTexture() = default;
    // A clear target of the texture's size.
    SDL_Texture* MakeDeviceTexture() override;
};

} // namespace engine
