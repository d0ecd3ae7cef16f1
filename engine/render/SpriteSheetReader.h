#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonDocument.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelRect.h"

namespace engine {

// The JSON half of a sprite sheet (format in SpriteSheet.h), read without its texture so that it
// can be checked on its own. Every fault is a ContentError at FILE:LINE:COL.
class SpriteSheetReader {
public:
    struct Entry {
        std::string name;
        PixelRect rect;
        Vec2 pivot;
        float pixelsPerUnit = 0;
    };

    // Throws on a syntax fault or when "texture" names no file.
    SpriteSheetReader(std::string_view text, std::string fileName);

    // The PNG as written, relative to the JSON file.
    const std::string& Texture() const { return texture_; }
    // Throws a ContentError at the "texture" value.
    [[noreturn]] void TextureError(const std::string& message) const;

    // The sprites cut from a texture of the given size; stem names unnamed grid cells.
    std::vector<Entry> Cut(int textureWidth, int textureHeight, const std::string& stem) const;

private:
    JsonDocument doc_;
    std::string texture_;
};

} // namespace engine
