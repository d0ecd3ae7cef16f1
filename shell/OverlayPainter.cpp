/*
 * Turns picture units into window pixels and draws fills, sprites and text there with SDL. Place
 * has to come first: until it has set a renderer, the drawing calls do nothing, and afterwards its
 * origin and scale feed OnWindow and ToUnits. Sprites and texts become textures on first use and
 * are kept in two maps, which are emptied when the renderer or its generation changes. The font
 * opens on first need and outlives those changes, as it belongs to no renderer.
 */
#include "shell/OverlayPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/diag/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"

namespace app {
namespace {
constexpr size_t kTextCacheSize = 256;
}

OverlayPainter::OverlayPainter(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}

// SDL_ttf must still be running here, as the open font is closed.
OverlayPainter::~OverlayPainter() {
    ForgetTextures();
    if (font_) TTF_CloseFont(font_);
}

void OverlayPainter::ForgetTextures() {
    // Textures of an older renderer died with it.
    const bool live = renderer_ && generation_ == engine::RenderDevice::Generation();
    // Without a live renderer the entries are only dropped: destroying their textures again would
    // touch freed memory.
    for (auto* cache : {&sprites_, &texts_}) {
        if (live)
            for (auto& [key, c] : *cache) SDL_DestroyTexture(c.texture);
        cache->clear();
    }
}

void OverlayPainter::Place(SDL_Renderer* renderer, int windowWidth, int windowHeight, int pictureWidth,
                           int pictureHeight, int scale) {
    if (renderer != renderer_ || generation_ != engine::RenderDevice::Generation()) {
        // Before the new renderer is stored: ForgetTextures judges the textures by the old
        // renderer_ and generation_.
        ForgetTextures();
        renderer_ = renderer;
        generation_ = engine::RenderDevice::Generation();
    }
    scale_ = scale < 1 ? 1 : scale;
    width_ = pictureWidth;
    height_ = pictureHeight;
    // A 320x200 picture at scale 3 in a 1000x700 window starts at (20, 50), so unit (10, 5) lands
    // on pixel (50, 65).
    originX_ = (windowWidth - width_ * scale_) / 2;
    originY_ = (windowHeight - height_ * scale_) / 2;
}

void OverlayPainter::ToUnits(float windowX, float windowY, int& x, int& y) const {
    // Floor, not a cast alone: with the origin at 20 and scale 3, pixel 19 gives -1, outside the
    // picture, where truncation would give 0.
    x = int(SDL_floorf((windowX - float(originX_)) / float(scale_)));
    y = int(SDL_floorf((windowY - float(originY_)) / float(scale_)));
}

SDL_Rect OverlayPainter::OnWindow(Rect r) const {
    return {originX_ + r.x * scale_, originY_ + r.y * scale_, r.w * scale_, r.h * scale_};
}

void OverlayPainter::Fill(Rect r, Rgba c) {
    if (!renderer_) return;
    const SDL_Rect dst = OnWindow(r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &dst);
}

// A failed load is kept too, with no texture, so a missing file is read and logged once rather
// than every frame, until the textures are forgotten.
const OverlayPainter::Cached* OverlayPainter::SpriteEntry(const std::string& sprite) {
    if (!renderer_) return nullptr;
    auto it = sprites_.find(sprite);
    if (it == sprites_.end()) {
        Cached c;
        const std::string path = contentRoot_ + "/Sprites/UI/" + sprite + ".png";
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // ARGB8888 puts alpha in the top byte of each 32-bit pixel, which the shift by 24 below
        // relies on.
        if (SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {
            c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            c.w = surface->w;
            c.h = surface->h;
            c.alpha.resize(size_t(c.w) * size_t(c.h));
            for (int y = 0; y < c.h; ++y) {
                // Rows are pitch bytes apart, which may be more than w * 4.
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < c.w; ++x) c.alpha[size_t(y) * size_t(c.w) + size_t(x)] = uint8_t(row[x] >> 24);
            }
            SDL_FreeSurface(surface);
        } else {
            engine::Log::Error("menu: cannot read " + path);
        }
        if (loaded) SDL_FreeSurface(loaded);
        it = sprites_.emplace(sprite, std::move(c)).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

bool OverlayPainter::Opaque(const Cached& sprite, const SDL_Rect& src) {
    for (int y = src.y; y < src.y + src.h; ++y)
        for (int x = src.x; x < src.x + src.w; ++x)
            if (sprite.alpha[size_t(y) * size_t(sprite.w) + size_t(x)] != 255) return false;
    return true;
}

void OverlayPainter::Sprite(const std::string& sprite, int x, int y) {
    const Cached* c = SpriteEntry(sprite);
    if (!c) return;
    const SDL_Rect dst = OnWindow({x, y, c->w, c->h});
    SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, c->texture, nullptr, &dst);
}

void OverlayPainter::NineSlice(const std::string& sprite, Rect r, int left, int right, int top, int bottom) {
    const Cached* c = SpriteEntry(sprite);
    if (!c) return;
    const int w = c->w, h = c->h;
    // Four cut lines each way bound three bands. A sprite 24 wide with borders of 8, drawn at x 10
    // and 50 wide, is cut at 0, 8, 16, 24 and placed at 10, 18, 52, 60: the corners keep their
    // size and the middle 8 pixels stretch over 34 units.
    const int sx[4] = {0, left, w - right, w};
    const int sy[4] = {0, top, h - bottom, h};
    const int dx[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    const int dy[4] = {r.y, r.y + top, r.y + r.h - bottom, r.y + r.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const SDL_Rect dst = OnWindow({dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
            // A zero border, or a rect no larger than its borders, leaves empty pieces to skip.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_SetTextureBlendMode(c->texture, Opaque(*c, src) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, c->texture, &src, &dst);
        }
}

SDL_Texture* OverlayPainter::TextTexture(const std::string& utf8, Rgba c, int& w, int& h) {
    if (!OpenFont()) return nullptr;
    // The colour is drawn into the texture, so it is part of the key; textSize_ is not, as Text
    // scales the copy.
    const std::string key = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                            std::to_string(c.a) + ":" + utf8;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // When full, the entry with the smallest lastUse goes, found by a scan since the map is
        // ordered by key.
        if (texts_.size() >= kTextCacheSize) {
            auto oldest = texts_.begin();
            for (auto i = texts_.begin(); i != texts_.end(); ++i)
                if (i->second.lastUse < oldest->second.lastUse) oldest = i;
            SDL_DestroyTexture(oldest->second.texture);
            texts_.erase(oldest);
        }
        Cached cached;
        // Solid rendering: one colour, no smoothing, as the game's labels look.
        if (SDL_Surface* surface = TTF_RenderUTF8_Solid(font_, utf8.c_str(), SDL_Color{c.r, c.g, c.b, c.a})) {
            cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            cached.w = surface->w;
            cached.h = surface->h;
            SDL_FreeSurface(surface);
            if (cached.texture) SDL_SetTextureAlphaMod(cached.texture, c.a);
        }
        it = texts_.emplace(key, cached).first;
    }
    it->second.lastUse = ++uses_;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
}

int OverlayPainter::Text(const std::string& utf8, int x, int y, Rgba color) {
    if (utf8.empty() || !renderer_) return 0;
    int w = 0, h = 0;
    SDL_Texture* t = TextTexture(utf8, color, w, h);
    if (!t) return 0;
    const SDL_Rect dst = OnWindow({x, y, w * textSize_, h * textSize_});
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    return w * textSize_;
}

bool OverlayPainter::OpenFont() {
    if (font_) return true;
    font_ = TTF_OpenFont(engine::Font::DefaultPath().c_str(), kLineHeight);
    if (!font_) engine::Log::Error("menu: cannot open the font " + engine::Font::DefaultPath());
    return font_ != nullptr;
}

// Measured without textSize_, so a kept advance holds at any text size; a glyph that cannot be
// measured is kept as 0.
int OverlayPainter::Advance(char32_t c) {
    if (auto at = advances_.find(c); at != advances_.end()) return at->second;
    int advance = 0;
    if (!OpenFont() || TTF_GlyphMetrics32(font_, Uint32(c), nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
    advances_.emplace(c, advance);
    return advance;
}

int OverlayPainter::TextWidth(const std::string& utf8) {
    if (utf8.empty() || !OpenFont()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, utf8.c_str(), &w, &h);
    return w * textSize_;
}

} // namespace app
