/*
 * Turns recorded commands into SDL calls, in the order they were added. A command carries its own
 * colour, blending and tint, but draws under whatever target and clip earlier commands set, so the
 * single-command form relies on its caller for those two.
 */
#include "engine/render/DrawList.h"

#include <SDL.h>

namespace engine {

void DrawList::Play(SDL_Renderer* renderer) const {
    for (const Command& c : commands_) Play(renderer, c);
}

void DrawList::Play(SDL_Renderer* r, const Command& c) {
    const SDL_BlendMode blend = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
    const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
    switch (c.kind) {
    case Kind::Target:
        SDL_SetRenderTarget(r, c.texture);
        break;
    case Kind::Clip:
        // For a Clip command `src` holds the clip rectangle, not a part of a texture.
        SDL_RenderSetClipRect(r, &src);
        break;
    case Kind::NoClip:
        SDL_RenderSetClipRect(r, nullptr);
        break;
    case Kind::Clear:
        SDL_SetRenderDrawColor(r, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
        SDL_RenderClear(r);
        break;
    case Kind::Fill:
        SDL_SetRenderDrawColor(r, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
        SDL_SetRenderDrawBlendMode(r, blend);
        SDL_RenderFillRectF(r, &dst);
        break;
    case Kind::Copy:
    case Kind::CopyEx:
        // Tint, alpha and blending belong to the texture and persist in SDL, so they are set
        // before each copy; otherwise a copy would inherit those of the texture's previous use.
        SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
        SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
        SDL_SetTextureBlendMode(c.texture, blend);
        if (c.kind == Kind::Copy) {
            SDL_RenderCopyF(r, c.texture, &src, &dst);
        } else {
            const SDL_FPoint centre{c.centre[0], c.centre[1]};
            SDL_RenderCopyExF(r, c.texture, &src, &dst, c.angle, &centre, SDL_RendererFlip(c.flip));
        }
        break;
    }
}

} // namespace engine
