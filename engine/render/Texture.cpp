/*
 * Turns PNG files or raw pixel rows into textures that reach the renderer only when first asked
 * for. Loading decodes a file once to learn its size and opacity, then keeps the compressed bytes;
 * a texture built from pixels keeps an ARGB surface instead. Handle compares the generation stored
 * with the device texture to the device's current one, and builds a new texture through the
 * overridable MakeDeviceTexture when they differ. The same comparison tells Release whether the
 * pointer may still be destroyed.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

#include "engine/content/RegularFile.h"
#include "engine/diag/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Decided once at load: blending costs the software renderer most of a frame.
bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond its pixels. The
        // surface must be ARGB8888, so that alpha is the top byte.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// The PNG's pixels as ARGB rows; logs the path and answers nullptr when it cannot be read.
SDL_Surface* Decode(const std::string& png, const std::string& path) {
    // The stream reads png's memory in place; the final 1 has SDL_image close it, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) {
        Log::Error("texture: cannot read " + path + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) Log::Error("texture: cannot convert " + path + ": " + SDL_GetError());
    return converted;
}

} // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    RegularFile::Result file = RegularFile::Read(path);
    if (!file) {
        Log::Error("texture: cannot read " + path + ": " + file.error);
        return nullptr;
    }
    SDL_Surface* decoded = Decode(file.text, path);
    if (!decoded) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->width = decoded->w;
    t->height = decoded->h;
    t->opaque = AllOpaque(decoded);
    SDL_FreeSurface(decoded);
    // Kept as the file's bytes, decoded again only to be uploaded: most of a scene's pictures
    // are not shown at once, and a shown one lives on the device.
    t->png = std::move(file.text);
    t->path = path;
    return t;
}

std::shared_ptr<Texture> Texture::Shared(const std::string& path) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    // A new path gets an empty entry here, whose lock gives null. Holding weak pointers lets a
    // picture go with its last user; a failed load stays uncached and is tried again next time.
    if (auto found = cache[path].lock()) return found;
    auto texture = Load(path);
    if (texture) cache[path] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const std::vector<uint32_t>& rgba) {
    // Widening before the multiplication keeps a large w * h from overflowing int.
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            uint32_t c = rgba[size_t(y) * w + x];
            // Red is the top byte of the input: 0xFF800040 has alpha 0x40 and is stored as
            // 0x40FF8000.
            uint32_t r = c >> 24, g = (c >> 16) & 0xFF, b = (c >> 8) & 0xFF, a = c & 0xFF;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    std::shared_ptr<Texture> t(new Texture());
    t->pixels = s;
    t->width = w;
    t->height = h;
    t->opaque = AllOpaque(s);
    return t;
}

Texture::~Texture() {
    Release();
    if (pixels) SDL_FreeSurface(pixels);
}

void Texture::Release() {
    // A texture of an older renderer was freed with it.
    if (texture && generation == RenderDevice::Generation()) SDL_DestroyTexture(texture);
    texture = nullptr;
}

SDL_Texture* Texture::Handle() {
    if (texture && generation == RenderDevice::Generation()) {
        if (stale) {
            stale = false;
            UpdateDeviceTexture(texture);
            RenderDevice::CountUpload();
        }
        return texture;
    }
    // Whatever pointer is left belonged to an earlier renderer and went with it, so it is dropped,
    // not destroyed. A fresh build needs no update either.
    texture = nullptr;
    stale = false;
    if (!RenderDevice::Current()) return nullptr;
    texture = MakeDeviceTexture();
    RenderDevice::CountUpload();
    generation = RenderDevice::Generation();
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    return texture;
}

SDL_Texture* Texture::MakeDeviceTexture() {
    SDL_Surface* decoded = pixels ? nullptr : Decode(png, path);
    SDL_Surface* source = pixels ? pixels : decoded;
    if (!source) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(RenderDevice::Current(), source);
    if (!t) Log::Error("texture: cannot upload " + path + ": " + SDL_GetError());
    // Only the temporary decode is freed; pixels stays for uploads to later renderers.
    if (decoded) SDL_FreeSurface(decoded);
    return t;
}

} // namespace engine
