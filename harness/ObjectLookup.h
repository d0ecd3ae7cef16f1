#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class GameObject;
}

namespace app {

// How a script names a scene object: a path from a root ("Canvas/Feed Button"), or just the
// object's name wherever it sits ("Feed Button"). Among objects of the same name an active one
// wins, then the first found depth first, active scene before the persistent one.
class ObjectLookup {
public:
    static engine::GameObject* Find(std::string_view name);
    // Where the named object is drawn on screen (pixels from the bottom-left, as the pointer
    // reports them), as a script's `pointer-to` goes there; false with the reason in `error` when
    // it is missing, inactive or shown by no camera.
    static bool ScreenPoint(std::string_view name, engine::Vec2& screenPixel, std::string& error);
    // Every active object of that name a camera shows, depth first, where it is drawn.
    static std::vector<engine::Vec2> ScreenPoints(std::string_view name);
};

} // namespace app
