#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

namespace engine {

// A piece of a texture drawn in the world: its rectangle on the texture, the pivot it is placed
// and rotated by (normalised, (0, 0) the rectangle's bottom-left, (0.5, 0.5) its centre), and how
// many of its pixels make one world unit.
class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    Sprite(std::shared_ptr<engine::Texture> texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT, std::string name = "");
    // The whole PNG as one sprite with its pivot at the centre; nullptr when unreadable.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // What a scene's sprite field names: "Hands.png" (the whole picture) or "Hands.json#open"
    // (a sprite of a sheet; sheets are shared while in use). nullptr, logged, when missing.
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path);

    const std::shared_ptr<engine::Texture>& Texture() const { return texture; }
    const PixelRect& Rect() const { return rect; }
    Vec2 Pivot() const { return pivot; }
    // The pivot in sprite pixels from the rectangle's bottom-left corner.
    Vec2 PivotPixels() const { return {pivot.x * rect.w, pivot.y * rect.h}; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    const std::string& Name() const { return name; }

private:
    std::shared_ptr<engine::Texture> texture;
    PixelRect rect;
    Vec2 pivot;
    float pixelsPerUnit;
    std::string name;
};

} // namespace engine
