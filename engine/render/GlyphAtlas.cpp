/*
 * Packs glyph images into surfaces in main memory and turns those into device textures on demand.
 * Add finds a spot on the last page, has Grow enlarge its surface when needed, copies the image in
 * and marks the page dirty; PageTexture later creates or refreshes the texture from that surface.
 * As the surface keeps the pixels, a texture lost with its window can be rebuilt without adding
 * the glyphs again.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr int PADDING = 1; // keeps neighbours out of a glyph's edge pixels
}

GlyphAtlas::~GlyphAtlas() {
    for (const Retired& old : retired)
        if (old.generation == RenderDevice::Generation()) SDL_DestroyTexture(old.texture);
    for (Page& p : pages) {
        if (p.texture && p.generation == RenderDevice::Generation()) SDL_DestroyTexture(p.texture);
        SDL_FreeSurface(p.pixels);
    }
}

GlyphAtlas::Place GlyphAtlas::Add(SDL_Surface* image) {
    Place place;
    if (!image || image->w + PADDING > PAGE_SIZE || image->h + PADDING > PAGE_SIZE) return place;
    // The lambda runs only when a page exists. It may wrap the pen to a new row before judging the
    // height: at penX 1000 an image 30 wide needs 1031, past 1024, so it goes to x 0 below the
    // tallest image of the row.
    if (pages.empty() || [&] {
            Page& p = pages.back();
            if (p.penX + image->w + PADDING > PAGE_SIZE) {
                p.penX = 0;
                p.penY += p.rowHeight;
                p.rowHeight = 0;
            }
            return p.penY + image->h + PADDING > PAGE_SIZE;
        }()) {
        Page fresh;
        fresh.pixels = SDL_CreateRGBSurfaceWithFormat(0, PAGE_SIZE, FIRST_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!fresh.pixels) return place;
        SDL_FillRect(fresh.pixels, nullptr, 0);
        pages.push_back(fresh);
    }
    if (!Grow(pages.back().penY + image->h)) return place;
    Page& p = pages.back();
    SDL_Rect dst{p.penX, p.penY, image->w, image->h};
    // Blending onto the zeroed page would darken half-transparent edge pixels; a plain copy keeps
    // their colour and alpha.
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(image, nullptr, p.pixels, &dst);
    place.page = int(pages.size()) - 1;
    place.rect = {p.penX, p.penY, image->w, image->h};
    p.penX += image->w + PADDING;
    if (image->h + PADDING > p.rowHeight) p.rowHeight = image->h + PADDING;
    p.dirty = true;
    return place;
}

bool GlyphAtlas::Grow(int bottom) {
    Page& p = pages.back();
    // Starting at 64 rows, a bottom of 200 gives 128, then 256.
    int height = p.pixels->h;
    while (height < bottom && height < PAGE_SIZE) height = std::min(PAGE_SIZE, height * 2);
    if (height == p.pixels->h) return bottom <= height;
    SDL_Surface* taller = SDL_CreateRGBSurfaceWithFormat(0, PAGE_SIZE, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!taller) return false;
    SDL_FillRect(taller, nullptr, 0);
    SDL_SetSurfaceBlendMode(p.pixels, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(p.pixels, nullptr, taller, nullptr);
    SDL_FreeSurface(p.pixels);
    p.pixels = taller;
    // Its texture is made anew at the new size when it is next drawn.
    if (p.texture) retired.push_back({p.texture, p.generation, Time::FrameCount()});
    p.texture = nullptr;
    p.dirty = true;
    return bottom <= height;
}

int GlyphAtlas::PageHeight(int page) const {
    return page >= 0 && page < int(pages.size()) ? pages[size_t(page)].pixels->h : 0;
}

SDL_Texture* GlyphAtlas::PageTexture(int page) {
    if (page < 0 || page >= int(pages.size())) return nullptr;
    Page& p = pages[page];
    SDL_Renderer* r = RenderDevice::Current();
    if (!r) return nullptr;
    // Entries from an older generation are dropped without a destroy call, since their renderer
    // already freed them.
    std::erase_if(retired, [](const Retired& old) {
        if (old.frame == Time::FrameCount()) return false;
        if (old.generation == RenderDevice::Generation()) SDL_DestroyTexture(old.texture);
        return true;
    });
    if (!p.texture || p.generation != RenderDevice::Generation()) {
        p.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_SIZE, p.pixels->h);
        if (!p.texture) return nullptr;
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        p.generation = RenderDevice::Generation();
        // A new texture holds no glyphs yet, so the upload below must run even if the surface has
        // not changed.
        p.dirty = true;
    }
    if (p.dirty) {
        SDL_UpdateTexture(p.texture, nullptr, p.pixels->pixels, p.pixels->pitch);
        RenderDevice::CountUpload();
        p.dirty = false;
    }
    return p.texture;
}

} // namespace engine
