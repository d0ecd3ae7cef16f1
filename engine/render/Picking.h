#pragma once
#include <optional>

#include "engine/math/Vec2.h"

namespace engine {

class Camera;
class GameObject;

// Between screen pixels (origin at the window's bottom-left, as the pointer reports them), a
// camera's target pixels and the world. A camera drawing into a render texture is seen through
// the overlay image that shows that texture; one drawing into the window is seen directly.
class Picking {
public:
    static std::optional<Vec2> TargetToScreen(const Camera& camera, Vec2 targetPixel);
    static std::optional<Vec2> ScreenToTarget(const Camera& camera, Vec2 screenPixel);
    static std::optional<Vec2> WorldToScreen(const Camera& camera, Vec2 world);
    static std::optional<Vec2> ScreenToWorld(const Camera& camera, Vec2 screenPixel);

    // The pointer's own mapping when the game converts pointer positions itself: target pixel =
    // screen pixel * scale + offset, for cameras that draw into render textures. Picking then
    // agrees with what the game's cursor will find.
    static void SetPointerMapping(Vec2 scale, Vec2 offset = {});
    static void ClearPointerMapping();

    // The camera that shows an object: the deepest live camera that sees its layer.
    static Camera* CameraFor(const GameObject& object);
    // Where an object's position is on screen; nullopt when no camera shows it.
    static std::optional<Vec2> ScreenPointOf(const GameObject& object);
    // A point of the world the object lives in (its canvas's, or its camera's) on screen; read
    // the point after Renderer::PlaceCanvases.
    static std::optional<Vec2> WorldToScreenOf(const GameObject& object, Vec2 world);
    // The other way: a screen pixel in the world the object lives in.
    static std::optional<Vec2> ScreenToWorldOf(const GameObject& object, Vec2 screenPixel);
};

} // namespace engine
