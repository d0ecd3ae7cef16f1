/*
 * Turns each drawing call into draw-list commands, which Emit records or plays at once, so both
 * ways share the same geometry. The renderer is picked up once, at construction; without one the
 * calls neither draw nor record. Sprites and glyphs pass through rounding to whole pixels, except
 * sprites that are turned or mirrored, which keep their fractions.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

using Command = DrawList::Command;
using Kind = DrawList::Kind;

float Fraction(float v) { return v - std::floor(v); }

void SetColor(Command& c, Color color) {
    c.rgba[0] = color.R8();
    c.rgba[1] = color.G8();
    c.rgba[2] = color.B8();
    c.rgba[3] = color.A8();
}

// A copy of a texture tinted by `tint`. An opaque texture blends only while its tint fades it.
Command CopyOf(SDL_Texture* t, bool opaque, Color tint, const SDL_Rect& src, const SDL_FRect& dst) {
    Command c;
    c.kind = Kind::Copy;
    c.texture = t;
    SetColor(c, tint);
    c.blend = !opaque || c.rgba[3] != 255;
    c.src[0] = src.x, c.src[1] = src.y, c.src[2] = src.w, c.src[3] = src.h;
    c.dst[0] = dst.x, c.dst[1] = dst.y, c.dst[2] = dst.w, c.dst[3] = dst.h;
    return c;
}

} // namespace

Painter::Painter(DrawList* record) : renderer(RenderDevice::Current()), record(record) {}

void Painter::Emit(const Command& command) {
    if (record) record->Add(command);
    else DrawList::Play(renderer, command);
}

bool Painter::SetTarget(RenderTexture* target) {
    if (!renderer) return false;
    SDL_Texture* t = target ? target->Handle() : nullptr;
    // A null handle stands for the window, so a render texture without one is refused here rather
    // than drawn to the window by mistake.
    if (target && !t) return false;
    Command c;
    c.kind = Kind::Target;
    c.texture = t;
    // When recording, the switch happens only at playback, so true means the command was stored,
    // not that the renderer accepted the target.
    if (record) {
        record->Add(c);
        return true;
    }
    return SDL_SetRenderTarget(renderer, t) == 0;
}

void Painter::Clear(Color color) {
    if (!renderer) return;
    Command c;
    c.kind = Kind::Clear;
    SetColor(c, color);
    Emit(c);
}

void Painter::SetClip(int x, int y, int w, int h) {
    if (!renderer) return;
    Command c;
    c.kind = Kind::Clip;
    c.src[0] = x, c.src[1] = y, c.src[2] = w, c.src[3] = h;
    Emit(c);
}

void Painter::ClearClip() {
    if (!renderer) return;
    Command c;
    c.kind = Kind::NoClip;
    Emit(c);
}

void Painter::DrawSprite(Sprite& sprite, const SpriteDraw& how) {
    if (!renderer || !sprite.Texture()) return;
    SDL_Texture* t = sprite.Texture()->Handle();
    if (!t || how.tint.a <= 0) return;
    const bool opaque = sprite.Texture()->Opaque();
    const PixelRect& r = sprite.Rect();
    const float sx = std::fabs(how.scale.x), sy = std::fabs(how.scale.y);
    // A negative scale is a mirror and cancels a flip: flipX with a scale.x of -2 draws unmirrored
    // at twice the size.
    bool flipX = how.flipX != (how.scale.x < 0), flipY = how.flipY != (how.scale.y < 0);
    // The pivot counts from the bottom-left; the target from the top-left.
    Vec2 pivot = sprite.PivotPixels();
    // px and py run from the image's top-left corner to the pivot as drawn. Mirroring moves the
    // pivot to the other side: in a sprite 10 wide with its pivot at 3, it lies 7 from the left.
    float px = (flipX ? r.w - pivot.x : pivot.x) * sx;
    float py = (flipY ? pivot.y : r.h - pivot.y) * sy;
    float left = how.pivotAt.x - px, top = how.pivotAt.y - py;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise for positive angles, the world counter-clockwise.
    double angle = -how.rotation;

    // Scrolling splits the image at the wrap seam into up to four pieces.
    int du = int(std::lround(Fraction(how.textureOffset.x) * r.w)) % r.w;
    // The offset counts upwards and image rows downwards, hence the minus. The remainder catches
    // rounding up to the full size: a fraction of 0.999 on 100 rows rounds to 100, which wraps to
    // 0.
    int dv = int(std::lround(Fraction(-how.textureOffset.y) * r.h)) % r.h;
    struct Span {
        int src, len;
        float dst;
    };
    // With du at 30 of 100, columns 30 to 99 land at 0 and columns 0 to 29 follow at 70. Without
    // scrolling the second span is empty and is skipped.
    Span xs[2] = {{du, r.w - du, 0}, {0, du, float(r.w - du)}};
    Span ys[2] = {{dv, r.h - dv, 0}, {0, dv, float(r.h - dv)}};
    for (const Span& ys_ : ys) {
        if (ys_.len <= 0) continue;
        for (const Span& xs_ : xs) {
            if (xs_.len <= 0) continue;
            SDL_Rect src{r.x + xs_.src, r.y + ys_.src, xs_.len, ys_.len};
            // Mirroring each piece is not enough, their order must reverse too: the piece of 70
            // that started at 0 now starts at 100 - 0 - 70 = 30.
            float dx = flipX ? float(r.w) - xs_.dst - xs_.len : xs_.dst;
            float dy = flipY ? float(r.h) - ys_.dst - ys_.len : ys_.dst;
            SDL_FRect dst{left + dx * sx, top + dy * sy, xs_.len * sx, ys_.len * sy};
            if (angle == 0 && flip == 0) {
                // Whole pixels: 239.9999 must not become 239 (the backend truncates).
                float x0 = std::floor(dst.x + 0.5f), y0 = std::floor(dst.y + 0.5f);
                // Both edges are rounded and the size is taken from their difference, so
                // neighbouring pieces meet without a gap. A left edge of 10.4 and a width of 5.3
                // give 10 to 16.
                float x1 = std::floor(dst.x + dst.w + 0.5f), y1 = std::floor(dst.y + dst.h + 0.5f);
                dst = {x0, y0, x1 - x0, y1 - y0};
                Emit(CopyOf(t, opaque, how.tint, src, dst));
            } else {
                Command c = CopyOf(t, opaque, how.tint, src, dst);
                c.kind = Kind::CopyEx;
                c.angle = angle;
                c.flip = uint8_t(flip);
                // The centre is measured from this piece's own corner, so all pieces turn about
                // the one pivot and stay together.
                c.centre[0] = how.pivotAt.x - dst.x;
                c.centre[1] = how.pivotAt.y - dst.y;
                Emit(c);
            }
        }
    }
}

void Painter::DrawTexture(Texture& texture, float x, float y, float w, float h, Color tint) {
    if (!renderer) return;
    SDL_Texture* t = texture.Handle();
    if (!t) return;
    Emit(CopyOf(t, texture.Opaque(), tint, {0, 0, texture.Width(), texture.Height()}, {x, y, w, h}));
}

void Painter::DrawText(TextLayout& layout, Vec2 pivotAt, float scale, Color tint) {
    if (!renderer) return;
    SDL_Texture* lastPage = nullptr;
    Font* lastFont = nullptr;
    int lastPageIndex = -1;
    for (const GlyphQuad& q : layout.Quads()) {
        if (q.page < 0 || !q.font) continue;
        // Neighbouring glyphs often share a page, so the texture is looked up only when font or
        // page changes. A null result is remembered as well, and the glyphs that follow on that
        // page are skipped without another try.
        if (q.font != lastFont || q.page != lastPageIndex) {
            lastPage = q.font->Atlas().PageTexture(q.page);
            lastFont = q.font;
            lastPageIndex = q.page;
        }
        if (!lastPage) continue;
        Color c(q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a);
        if (c.a <= 0) continue;
        SDL_Rect src{q.source.x, q.source.y, q.source.w, q.source.h};
        // Whole pixels, as for sprites: a scale of 1.0000001 must not drop a glyph's row.
        float x0 = std::floor(pivotAt.x + q.imageTopLeft.x * scale + 0.5f);
        // Label y runs up and target y down, hence the subtraction. With the pivot at 100, a top
        // of 12, a height of 10 and a scale of 2, the glyph spans 76 to 96.
        float y0 = std::floor(pivotAt.y - q.imageTopLeft.y * scale + 0.5f);
        float x1 = std::floor(pivotAt.x + (q.imageTopLeft.x + q.source.w) * scale + 0.5f);
        float y1 = std::floor(pivotAt.y - (q.imageTopLeft.y - q.source.h) * scale + 0.5f);
        Emit(CopyOf(lastPage, false, c, src, {x0, y0, x1 - x0, y1 - y0}));
    }
}

void Painter::FillRect(float x, float y, float w, float h, Color color) {
    if (!renderer) return;
    Command c;
    c.kind = Kind::Fill;
    SetColor(c, color);
    // A fully opaque colour hides what is beneath it, so it needs no blending.
    c.blend = c.rgba[3] != 255;
    c.dst[0] = x, c.dst[1] = y, c.dst[2] = w, c.dst[3] = h;
    Emit(c);
}

void Painter::ClearRect(float x, float y, float w, float h, Color color) {
    if (!renderer) return;
    Command c;
    c.kind = Kind::Fill;
    SetColor(c, color);
    // Unlike in FillRect, blend keeps its default here even for a translucent colour.
    c.dst[0] = x, c.dst[1] = y, c.dst[2] = w, c.dst[3] = h;
    Emit(c);
}

} // namespace engine
