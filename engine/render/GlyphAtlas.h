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
// only when it is drawn.
class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;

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

private:
    struct Page {
        SDL_Surface* pixels = nullptr;
        SDL_Texture* texture = nullptr;
        uint32_t generation = 0;
        bool dirty = true;
        int penX = 0, penY = 0, rowHeight = 0;
    };
    std::vector<Page> pages;
};

} // namespace engine
