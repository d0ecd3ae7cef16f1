#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "HeadlessWindow.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderDevice.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public HeadlessWindow {};

// A 16x16 glyph of its own colour.
SDL_Surface* Glyph(uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

// A pixel of a texture, copied as it is onto a target and read back.
uint32_t TexturePixel(SDL_Texture* texture, int x, int y) {
    SDL_Renderer* renderer = RenderDevice::Current();
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    uint32_t pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return pixel;
}

} // namespace

// A page starts a few rows high and grows as glyphs fill it; glyphs placed before keep their
// places and pixels, on the page and in its texture.
TEST_F(GlyphAtlasTest, APageGrowsAsItFillsAndKeepsItsGlyphs) {
    GlyphAtlas atlas;
    std::vector<GlyphAtlas::Place> places;
    for (uint32_t i = 0; i < 400; ++i) {
        SDL_Surface* g = Glyph(0xFF000000u | (i * 2654435761u & 0xFFFFFFu));
        places.push_back(atlas.Add(g));
        SDL_FreeSurface(g);
        if (i == 0) {
            ASSERT_NE(atlas.PageTexture(0), nullptr);
            EXPECT_EQ(atlas.PageHeight(0), GlyphAtlas::FIRST_HEIGHT);
        }
    }
    ASSERT_EQ(atlas.PageCount(), 1);
    // 60 glyphs a row of 17 pixels: 400 glyphs take 7 rows, 119 pixels.
    EXPECT_EQ(atlas.PageHeight(0), 128);
    SDL_Texture* page = atlas.PageTexture(0);
    ASSERT_NE(page, nullptr);
    for (uint32_t i : {0u, 59u, 60u, 399u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i].page, 0);
        EXPECT_EQ(TexturePixel(page, places[i].rect.x + 3, places[i].rect.y + 3), 0xFF000000u | (i * 2654435761u & 0xFFFFFFu));
    }
}
