/*
 * Keeps the list of sprite renderers, which each constructor joins, and works out the tint.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { All().Add(this); }

LiveList<SpriteRenderer>& SpriteRenderer::All() {
    static LiveList<SpriteRenderer> list;
    return list;
}

engine::Color SpriteRenderer::MaterialColor(const std::string& name) const {
    auto it = materialColors.find(name);
    return it == materialColors.end() ? engine::Color::White() : it->second;
}

// Without a "_Color" the factor is white and changes nothing; red 0.5 times 0.5 gives 0.25.
engine::Color SpriteRenderer::DrawColor() const {
    engine::Color m = MaterialColor("_Color");
    return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

} // namespace engine
