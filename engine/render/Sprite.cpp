#include "engine/render/Sprite.h"

#include <filesystem>
#include <utility>

namespace engine {

Sprite::Sprite(std::shared_ptr<engine::Texture> texture_, PixelRect rect_, Vec2 pivot_, float ppu,
               std::string name_)
    : texture(std::move(texture_)), rect(rect_), pivot(pivot_),
      pixelsPerUnit(ppu > 0 ? ppu : DEFAULT_PIXELS_PER_UNIT), name(std::move(name_)) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto texture = Texture::Load(path);
    if (!texture) return nullptr;
    PixelRect whole{0, 0, texture->Width(), texture->Height()};
    return std::make_shared<Sprite>(texture, whole, Vec2{0.5f, 0.5f}, DEFAULT_PIXELS_PER_UNIT,
                                    std::filesystem::path(path).stem().string());
}

} // namespace engine
