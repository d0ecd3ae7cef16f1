/*
 * Builds sprites from a whole picture or by name out of a sheet. LoadAsset sends a path without
 * '#' to Load and splits others between SpriteSheet::Shared and Find.
 */
#include "engine/diag/Quote.h"
#include "engine/render/Sprite.h"

#include "engine/diag/Log.h"
#include "engine/render/SpriteSheet.h"
#include "engine/platform/Utf8Path.h"

#include <filesystem>
#include <utility>

namespace engine {

// A ppu of zero, below zero or NaN fails the test and becomes the default, which keeps WorldSize
// from dividing by zero.
Sprite::Sprite(std::shared_ptr<engine::Texture> texture_, PixelRect rect_, Vec2 pivot_, float ppu,
               std::string name_)
    : texture(std::move(texture_)), rect(rect_), pivot(pivot_),
      pixelsPerUnit(ppu > 0 ? ppu : DEFAULT_PIXELS_PER_UNIT), name(std::move(name_)) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto texture = Texture::Load(path);
    if (!texture) return nullptr;
    PixelRect whole{0, 0, texture->Width(), texture->Height()};
    return std::make_shared<Sprite>(texture, whole, Vec2{0.5f, 0.5f}, DEFAULT_PIXELS_PER_UNIT,
                                    Utf8Path::Text(Utf8Path::From(path).stem()));
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    // The last '#' splits, so "a#b.json#open" means sprite "open" of "a#b.json".
    size_t hash = path.rfind('#');
    if (hash == std::string::npos) return Load(path);
    auto sheet = SpriteSheet::Shared(path.substr(0, hash));
    if (!sheet) return nullptr;
    auto sprite = sheet->Find(path.substr(hash + 1));
    if (!sprite) Log::Error("sprite sheet " + Quote(path.substr(0, hash)) + " has no sprite " + Quote(path.substr(hash + 1)));
    return sprite;
}

} // namespace engine
