#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/LiveList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a sprite at its object's position, rotation and scale, tinted, in the order of its
// sorting layer and its order within the layer. Its "material" is the texture offset (scrolling)
// and named colours; the colour named "_Color" also tints.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();

    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::White();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int order = 0;
    Vec2 textureOffset;

    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) { sprite = std::move(s); }
    engine::Color Color() const { return color; }
    void SetColor(engine::Color c) { color = c; }
    const std::string& SortingLayerName() const { return sortingLayer; }
    void SetSortingLayerName(const std::string& name) { sortingLayer = name; }
    int SortingOrder() const { return order; }
    void SetSortingOrder(int o) { order = o; }

    bool HasMainTexture() const { return sprite && sprite->Texture(); }
    Vec2 MainTextureOffset() const { return textureOffset; }
    void SetMainTextureOffset(Vec2 offset) { textureOffset = offset; }
    void SetMaterialColor(const std::string& name, engine::Color c) { materialColors[name] = c; }
    bool HasMaterialColor(const std::string& name) const { return materialColors.count(name) != 0; }
    engine::Color MaterialColor(const std::string& name) const;

    // The tint drawn with: color times the material's "_Color".
    engine::Color DrawColor() const;

    static LiveList<SpriteRenderer>& All();

private:
    std::map<std::string, engine::Color> materialColors;
};

} // namespace engine
