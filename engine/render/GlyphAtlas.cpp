/*
 * Packs glyph images into page surfaces in main memory, left to right in rows, and turns a page
 * into a texture when it is asked for. Adding only marks the page dirty, so many new glyphs cost
 * one upload at the next PageTexture. Only the last page is ever filled; room left on earlier ones
 * stays unused.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>

#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
constexpr int PADDING = 1; // keeps neighbours out of a glyph's edge pixels
}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages) {
        if (p.texture && p.generation == RenderDevice::Generation()) SDL_DestroyTexture(p.texture);
        SDL_FreeSurface(p.pixels);
    }
}

GlyphAtlas::Place GlyphAtlas::Add(SDL_Surface* image) {
    Place place;
    if (!image || image->w + PADDING > PAGE_SIZE || image->h + PADDING > PAGE_SIZE) return place;
    // The test moves the pen as it goes: an image too wide for the rest of the row starts a new
    // row, and a page is added only if that row is too low. At penX 1000 an image 30 wide needs
    // 1031 of 1024 pixels, so it wraps.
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
        fresh.pixels = SDL_CreateRGBSurfaceWithFormat(0, PAGE_SIZE, PAGE_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!fresh.pixels) return place;
        SDL_FillRect(fresh.pixels, nullptr, 0);
        pages.push_back(fresh);
    }
    Page& p = pages.back();
    SDL_Rect dst{p.penX, p.penY, image->w, image->h};
    // Copies the glyph's alpha as it is instead of blending it into the transparent page.
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(image, nullptr, p.pixels, &dst);
    place.page = int(pages.size()) - 1;
    place.rect = {p.penX, p.penY, image->w, image->h};
    p.penX += image->w + PADDING;
    if (image->h + PADDING > p.rowHeight) p.rowHeight = image->h + PADDING;
    p.dirty = true;
    return place;
}

SDL_Texture* GlyphAtlas::PageTexture(int page) {
    if (page < 0 || page >= int(pages.size())) return nullptr;
    Page& p = pages[page];
    SDL_Renderer* r = RenderDevice::Current();
    if (!r) return nullptr;
    // A texture from an older generation is replaced without being destroyed. The surface still
    // holds every glyph, so marking the page dirty is enough to fill the new texture.
    if (!p.texture || p.generation != RenderDevice::Generation()) {
        p.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_SIZE, PAGE_SIZE);
        if (!p.texture) return nullptr;
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        p.generation = RenderDevice::Generation();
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
