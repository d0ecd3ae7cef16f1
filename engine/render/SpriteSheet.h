#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites cut from one PNG, described by a small JSON file beside it:
//
//   { "texture": "hands.png", "pivot": [0.5, 0.5], "pixelsPerUnit": 100,
//     "grid": { "cellWidth": 16, "cellHeight": 16, "count": 6, "names": ["open", "fist"] },
//     "sprites": { "thumb": { "rect": [0, 32, 8, 8], "pivot": [0.5, 0] } } }
//
// "texture" is relative to the JSON file. A grid runs left to right, top to bottom; unnamed
// cells are called "<sheet>_<index>". Rects are x, y, width, height in image pixels from the
// top-left. "pivot" and "pixelsPerUnit" are defaults that a sprite entry may override. Unknown
// keys, rects that leave the texture and numbers out of range are faults at their position.
class SpriteSheet {
public:
    // Throws ContentError at FILE:LINE:COL of the fault (format in SpriteSheetReader).
    static std::shared_ptr<SpriteSheet> Read(const std::string& path);
    // Logs Read's error and answers nullptr on bad content.
    static std::shared_ptr<SpriteSheet> Load(const std::string& path);
    // The same sheet for the same path while anyone holds it.
    static std::shared_ptr<SpriteSheet> Shared(const std::string& path);

    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites; }
    std::shared_ptr<Sprite> Find(const std::string& name) const;

private:
    std::vector<std::shared_ptr<Sprite>> sprites;
};

} // namespace engine
