#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// An off-screen picture a camera draws into (the low-resolution game picture). Nearest-neighbour
// filtering like every texture; its content is lost when the window is reopened. It is copied
// opaque, without blending: a camera clears it with its background colour. With the software
// renderer it is made in the window surface's own format, which has no alpha: a pixel cleared to
// transparent reads back as opaque black.
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    // Reads the picture back as straight RGBA (0xRRGGBBAA), top row first; empty on failure.
    std::vector<uint32_t> ReadPixels();

protected:
    RenderTexture() = default;
    // A clear target of the texture's size, in the device's picture format.
    SDL_Texture* MakeDeviceTexture() override;
    // The same in a format of the caller's (one with alpha for a picture drawn over others).
    SDL_Texture* MakeTarget(uint32_t format);
};

} // namespace engine
