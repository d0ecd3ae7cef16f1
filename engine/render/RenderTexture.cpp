/*
 * Makes an off-screen SDL target and reads it back. Create only records the size; the device
 * texture comes from MakeTarget, by way of the MakeDeviceTexture override. MakeTarget and
 * ReadPixels both switch the renderer's target and put the previous one back, so surrounding
 * drawing goes on where it was.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include "engine/diag/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    // The constructor is protected, so make_shared could not call it.
    std::shared_ptr<RenderTexture> t(new RenderTexture());
    t->width = w;
    t->height = h;
    t->opaque = true;
    return t;
}

SDL_Texture* RenderTexture::MakeDeviceTexture() { return MakeTarget(RenderDevice::PictureFormat()); }

SDL_Texture* RenderTexture::MakeTarget(uint32_t format) {
    SDL_Renderer* r = RenderDevice::Current();
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error(std::string("render texture: cannot create: ") + SDL_GetError());
        return nullptr;
    }
    // A new target's pixels are undefined until it is cleared.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    return t;
}

std::vector<uint32_t> RenderTexture::ReadPixels() {
    SDL_Texture* t = Handle();
    if (!t) return {};
    SDL_Renderer* r = RenderDevice::Current();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    std::vector<uint32_t> argb(size_t(width) * height);
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    if (!ok) return {};
    // Moves alpha from the top byte to the bottom: 0x80FF4020 becomes 0xFF402080.
    for (uint32_t& c : argb) c = (c << 8) | (c >> 24);
    return argb;
}

} // namespace engine
