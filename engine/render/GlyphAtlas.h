#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/PixelRect.h"

// The browser's C library defines PAGE_SIZE (memory pages) in <limits.h>.
#undef PAGE_SIZE

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Pages of glyph images packed in rows. Glyphs are rendered once, white, and tinted when drawn.
// Packing works without a window; a page's texture is made (and refreshed after new glyphs)
// only when it is drawn. A page is as wide as PAGE_SIZE and starts a few rows high, doubling its
// height as rows fill it up to PAGE_SIZE: a game that shows a few hundred glyphs keeps a few
// hundred kilobytes of them, not a 4 MB page (twice, with its texture).
class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;
    static constexpr int FIRST_HEIGHT = 64;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Place {
        int page = -1;
        PixelRect rect;
    };
    // Copies the image onto a page; page -1 when the image is larger than a page.
    Place Add(SDL_Surface* image);
    // The page's device texture, uploaded if glyphs were added since; nullptr without a window.
    SDL_Texture* PageTexture(int page);
    int PageCount() const { return int(pages.size()); }
    // The rows a page holds so far.
    int PageHeight(int page) const;

private:
    // Doubles the last page's height until `bottom` fits; false when it cannot grow that far.
    bool Grow(int bottom);
    struct Page {
        SDL_Surface* pixels = nullptr;
        SDL_Texture* texture = nullptr;
        uint32_t generation = 0;
        bool dirty = true;
        int penX = 0, penY = 0, rowHeight = 0;
    };
    std::vector<Page> pages;
    // Textures of pages that grew: a frame's recorded calls may still draw with them, so they go
    // once a later frame asks for a page.
    struct Retired {
        SDL_Texture* texture;
        uint32_t generation;
        uint64_t frame;
    };
    std::vector<Retired> retired;
};

} // namespace engine
