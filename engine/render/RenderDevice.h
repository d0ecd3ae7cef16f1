#pragma once
#include <cstdint>

struct SDL_Renderer;

namespace engine {

// The renderer textures are made on. Every window opens a new generation; a texture made in an
// older one was freed with its renderer and must not be touched (tests open many windows).
class RenderDevice {
public:
    static SDL_Renderer* Current();
    static uint32_t Generation();
    // Counts pixel uploads to device textures: a frame drawn with the same calls after one may
    // still look different.
    static uint64_t Uploads();
    static void CountUpload();
    // The pixel format render textures are made in.
    static uint32_t PictureFormat();
    // Whether the window keeps its pixels from one presented frame to the next (the software
    // renderer draws into a framebuffer of its own), so a frame may be painted in part.
    static bool KeepsPixels();

    // Called by Window only.
    static void Attach(SDL_Renderer* renderer, uint32_t pictureFormat);
    static void Detach();
};

} // namespace engine
