/*
 * Dims the game's picture behind the panels and avoids repeating that work while the picture
 * stands still. The first Paint of a picture blends the dim over the window and records what was
 * shown; a second Paint of the same whole picture reads the window back and keeps a dimmed
 * texture; later ones copy that texture. A different picture, size, renderer or texture upload
 * starts this over through Forget.
 */
#include "shell/DimmedBackdrop.h"

#include <SDL.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace app {

DimmedBackdrop::~DimmedBackdrop() { Forget(); }

void DimmedBackdrop::Forget() {
    // A texture of an older renderer died with it.
    if (texture_ && generation_ == engine::RenderDevice::Generation()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    seenWhole_ = false;
    seen_.Clear();
}

void DimmedBackdrop::Paint(SDL_Renderer* renderer, OverlayPainter::Rgba dim) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const engine::DrawList& shown = engine::Renderer::LastPainted();
    const bool whole = !engine::Renderer::PaintedPart();
    // `dim` is not compared, so it has to stay the same until Forget.
    const bool still = seenWhole_ && renderer == renderer_ && width == width_ && height == height_ &&
                       generation_ == engine::RenderDevice::Generation() &&
                       uploads_ == engine::RenderDevice::Uploads() && shown == seen_;
    if (still && texture_) {
        SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
        return;
    }
    // The same picture painted whole twice running: it is kept, dimmed, from now on.
    if (still && whole && Keep(renderer, width, height, dim)) {
        SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
        return;
    }
    // Also reached when Keep fails: the dim is then blended as for a new picture, and the next
    // Paint may try again.
    Forget();
    seen_ = shown;
    seenWhole_ = whole;
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    generation_ = engine::RenderDevice::Generation();
    uploads_ = engine::RenderDevice::Uploads();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, dim.r, dim.g, dim.b, dim.a);
    SDL_RenderFillRect(renderer, nullptr);
}

// Reads the window's picture and dims it as the window's own fill would.
bool DimmedBackdrop::Keep(SDL_Renderer* renderer, int width, int height, OverlayPainter::Rgba dim) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return false;
    bool kept = false;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) == 0) {
        if (SDL_Renderer* dimmer = SDL_CreateSoftwareRenderer(picture)) {
            SDL_SetRenderDrawBlendMode(dimmer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(dimmer, dim.r, dim.g, dim.b, dim.a);
            SDL_RenderFillRect(dimmer, nullptr);
            // The fill may still be queued; it has to reach the surface's pixels before the
            // texture is made from them.
            SDL_RenderFlush(dimmer);
            SDL_DestroyRenderer(dimmer);
            texture_ = SDL_CreateTextureFromSurface(renderer, picture);
            // The dim is already in the pixels, so the copy replaces the window's picture and
            // blends nothing.
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            kept = texture_ != nullptr;
        }
    }
    SDL_FreeSurface(picture);
    return kept;
}

} // namespace app
