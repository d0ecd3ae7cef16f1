/*
 * Keeps a list of sprite drawings sorted by place and paints them into a render target when the
 * device texture is made or updated. Draw only records a drawing, widens the drawn area and marks
 * the texture stale. DrawPending later paints those whose onDevice flag is unset, repainting
 * higher ones where a late arrival belongs beneath them. A new device texture starts with no
 * drawings on it, so all flags are reset first.
 */
#include "engine/render/BakedTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

bool Overlap(const float a[4], const float b[4]) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }

} // namespace

std::shared_ptr<BakedTexture> BakedTexture::Create(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    std::shared_ptr<BakedTexture> t(new BakedTexture());
    t->width = w;
    t->height = h;
    return t;
}

void BakedTexture::Draw(std::shared_ptr<Sprite> sprite, const Painter::SpriteDraw& how, uint64_t place) {
    if (!sprite) return;
    Drawing d{std::move(sprite), how, place};
    // Whatever the rotation, the sprite stays within its farthest corner's distance of the pivot.
    const PixelRect& r = d.sprite->Rect();
    const Vec2 pivot = d.sprite->PivotPixels();
    // A 20 by 10 sprite with its pivot in the middle and scale 2 reaches hypot(10, 5) * 2 + 1,
    // about 23.4 pixels each way.
    const float reach = std::hypot(std::max(pivot.x, r.w - pivot.x), std::max(pivot.y, r.h - pivot.y)) *
                            std::max(std::fabs(how.scale.x), std::fabs(how.scale.y)) + 1;
    d.bounds[0] = how.pivotAt.x - reach;
    d.bounds[1] = how.pivotAt.y - reach;
    d.bounds[2] = how.pivotAt.x + reach;
    d.bounds[3] = how.pivotAt.y + reach;
    // The first drawing replaces the old extent; otherwise the initial zeros, or the area from
    // before a Clear, would be counted in.
    if (drawings_.empty()) std::copy(std::begin(d.bounds), std::end(d.bounds), drawn_);
    drawn_[0] = std::min(drawn_[0], d.bounds[0]);
    drawn_[1] = std::min(drawn_[1], d.bounds[1]);
    drawn_[2] = std::max(drawn_[2], d.bounds[2]);
    drawn_[3] = std::max(drawn_[3], d.bounds[3]);
    // Finds the spot after any equal places, so of two drawings with the same place the later one
    // covers the earlier.
    auto at = std::upper_bound(drawings_.begin(), drawings_.end(), place,
                               [](uint64_t p, const Drawing& other) { return p < other.place; });
    drawings_.insert(at, std::move(d));
    stale = true;
}

PixelRect BakedTexture::Drawn() const {
    if (drawings_.empty()) return {};
    // Rounds outward, then clips to the texture: at width 100, an extent from -3.2 to 40.1 becomes
    // 0 to 41.
    const int x0 = std::clamp(int(std::floor(drawn_[0])), 0, width), y0 = std::clamp(int(std::floor(drawn_[1])), 0, height);
    const int x1 = std::clamp(int(std::ceil(drawn_[2])), 0, width), y1 = std::clamp(int(std::ceil(drawn_[3])), 0, height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void BakedTexture::Clear() {
    drawings_.clear();
    // The next use makes a clear device texture, and counts it.
    Release();
}

SDL_Texture* BakedTexture::MakeDeviceTexture() {
    SDL_Texture* t = MakeTarget(SDL_PIXELFORMAT_ARGB8888);
    if (!t) return nullptr;
    for (Drawing& d : drawings_) d.onDevice = false;
    DrawPending(t);
    return t;
}

void BakedTexture::UpdateDeviceTexture(SDL_Texture* t) { DrawPending(t); }

void BakedTexture::DrawPending(SDL_Texture* t) {
    SDL_Renderer* r = RenderDevice::Current();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, t) != 0) return;
    Painter painter;
    // In place order; one that came after a higher place is drawn again under it, within its
    // bounds: the higher ones there are drawn over it once more.
    for (size_t i = 0; i < drawings_.size(); ++i) {
        Drawing& d = drawings_[i];
        if (d.onDevice) continue;
        d.onDevice = true;
        std::vector<Drawing*> above;
        // Higher drawings still pending are left out, as their own turn comes later in this loop.
        // With 1 and 5 painted and 3 arriving, 3 is painted and then 5 again if they overlap.
        for (size_t j = i + 1; j < drawings_.size(); ++j)
            if (drawings_[j].onDevice && Overlap(d.bounds, drawings_[j].bounds)) above.push_back(&drawings_[j]);
        if (above.empty()) {
            painter.DrawSprite(*d.sprite, d.how);
            continue;
        }
        const int x0 = int(std::floor(d.bounds[0])), y0 = int(std::floor(d.bounds[1]));
        // Without the clip, the higher sprites would be blended a second time over their own
        // pixels outside the new drawing's bounds.
        painter.SetClip(x0, y0, int(std::ceil(d.bounds[2])) - x0, int(std::ceil(d.bounds[3])) - y0);
        painter.DrawSprite(*d.sprite, d.how);
        for (Drawing* a : above) painter.DrawSprite(*a->sprite, a->how);
        painter.ClearClip();
    }
    SDL_SetRenderTarget(r, previous);
}

} // namespace engine
