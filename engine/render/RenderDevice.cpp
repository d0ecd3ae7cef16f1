/*
 * Keeps the current renderer and what is known of it in variables shared by the whole program.
 * Attach and Detach both raise the generation, so textures stamped earlier count as stale even if
 * a new renderer gets the same address.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

namespace engine {
namespace {
SDL_Renderer* device = nullptr;
uint32_t generation = 0;
uint64_t uploads = 0;
uint32_t pictureFormat = 0;
bool keepsPixels = false;
} // namespace

SDL_Renderer* RenderDevice::Current() { return device; }
uint32_t RenderDevice::Generation() { return generation; }
uint64_t RenderDevice::Uploads() { return uploads; }
void RenderDevice::CountUpload() { ++uploads; }
uint32_t RenderDevice::PictureFormat() { return pictureFormat; }
bool RenderDevice::KeepsPixels() { return keepsPixels; }

void RenderDevice::Attach(SDL_Renderer* renderer, uint32_t format) {
    device = renderer;
    pictureFormat = format;
    SDL_RendererInfo info{};
    // Without a renderer, or when the query fails, pixels count as not kept.
    keepsPixels = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    ++generation;
}

void RenderDevice::Detach() {
    device = nullptr;
    keepsPixels = false;
    ++generation;
}

} // namespace engine
