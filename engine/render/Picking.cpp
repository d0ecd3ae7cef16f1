/*
 * Converts points between world and screen in two steps: the camera handles world and target
 * pixels, and the code here handles target and screen. That second step changes nothing for a
 * camera without a target texture; otherwise it uses the pointer mapping if one is set, or else
 * the overlay image showing the texture. The calls that take an object first find what shows it,
 * and on an overlay canvas the point passes through unchanged. An empty result means that no such
 * way exists.
 */
#include "engine/render/Picking.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// One mapping serves every camera that has a target texture. `set` tells a mapping that happens to
// change nothing from no mapping at all.
struct PointerMapping {
    bool set = false;
    Vec2 scale{1, 1}, offset;
};
PointerMapping& Mapping() {
    static PointerMapping m;
    return m;
}

struct ScreenRect {
    Vec2 min, max;
};

// The screen rectangle of the overlay image that shows `texture`.
std::optional<ScreenRect> ShownAt(const Texture* texture) {
    std::optional<ScreenRect> found;
    Renderer::PlaceCanvases();
    Image::All().ForEach([&](Image& image) {
        // The walk cannot stop early, so once a match is found the remaining images return at
        // once. The earliest created match wins.
        if (found || image.Texture().get() != texture || !image.IsActiveAndEnabled()) return;
        Canvas* canvas = image.Canvas();
        if (!canvas || !canvas->IsActiveAndEnabled() || canvas->EffectiveMode() != CanvasRenderMode::ScreenSpaceOverlay)
            return;
        // Corners are counted from the pivot: a pivot of 0.5 and a size of 100 give -50 and 50. On
        // an overlay canvas these world points are already screen pixels.
        Vec2 a = image.LocalToWorld({-image.pivot.x * image.size.x, -image.pivot.y * image.size.y});
        Vec2 b = image.LocalToWorld({(1 - image.pivot.x) * image.size.x, (1 - image.pivot.y) * image.size.y});
        found = ScreenRect{a, b};
    });
    return found;
}

// What shows an object. On an overlay canvas the world is the screen; otherwise a canvas drawn by a
// camera names it, and anything else is shown by the camera that sees its layer (none: nullptr).
struct View {
    bool overlay = false;
    Camera* camera = nullptr;
};

View ViewOf(const GameObject& object) {
    Renderer::PlaceCanvases();
    View view;
    if (Canvas* canvas = object.GetComponentInParent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        if (canvas->EffectiveMode() == CanvasRenderMode::ScreenSpaceOverlay) view.overlay = true;
        else if (canvas->EffectiveMode() == CanvasRenderMode::ScreenSpaceCamera) view.camera = canvas->worldCamera.Get();
    }
    // This also catches an object on a disabled canvas, and one on a camera canvas whose camera is
    // not set.
    if (!view.overlay && !view.camera) view.camera = Picking::CameraFor(object);
    return view;
}

} // namespace

void Picking::SetPointerMapping(Vec2 scale, Vec2 offset) { Mapping() = {true, scale, offset}; }
void Picking::ClearPointerMapping() { Mapping() = {}; }

std::optional<Vec2> Picking::TargetToScreen(const Camera& camera, Vec2 p) {
    const auto& target = camera.TargetTexture();
    if (!target) return p;
    const PointerMapping& m = Mapping();
    if (m.set) {
        // The mapping is undone here, which a scale of zero does not allow. With scale 0.5 and
        // offset 10, screen 100 maps to target 60, and (60 - 10) / 0.5 leads back to 100.
        if (m.scale.x == 0 || m.scale.y == 0) return std::nullopt;
        return Vec2((p.x - m.offset.x) / m.scale.x, (p.y - m.offset.y) / m.scale.y);
    }
    auto rect = ShownAt(target.get());
    if (!rect) return std::nullopt;
    Vec2 size = camera.TargetSize();
    // The point keeps its share of the way across: x 80 on a target 320 wide is a quarter, so in a
    // rectangle from 100 to 740 it lands at 260.
    return Vec2(rect->min.x + p.x / size.x * (rect->max.x - rect->min.x),
                rect->min.y + p.y / size.y * (rect->max.y - rect->min.y));
}

std::optional<Vec2> Picking::ScreenToTarget(const Camera& camera, Vec2 s) {
    const auto& target = camera.TargetTexture();
    if (!target) return s;
    const PointerMapping& m = Mapping();
    if (m.set) return Vec2(s.x * m.scale.x + m.offset.x, s.y * m.scale.y + m.offset.y);
    auto rect = ShownAt(target.get());
    // A rectangle without width or height would be a division by zero below.
    if (!rect || rect->max.x == rect->min.x || rect->max.y == rect->min.y) return std::nullopt;
    Vec2 size = camera.TargetSize();
    return Vec2((s.x - rect->min.x) / (rect->max.x - rect->min.x) * size.x,
                (s.y - rect->min.y) / (rect->max.y - rect->min.y) * size.y);
}

std::optional<Vec2> Picking::WorldToScreen(const Camera& camera, Vec2 world) {
    return TargetToScreen(camera, camera.WorldToTargetPixel(world));
}

std::optional<Vec2> Picking::ScreenToWorld(const Camera& camera, Vec2 screen) {
    auto p = ScreenToTarget(camera, screen);
    if (!p) return std::nullopt;
    return camera.TargetPixelToWorld(*p);
}

Camera* Picking::CameraFor(const GameObject& object) {
    Camera* best = nullptr;
    Camera::All().ForEach([&](Camera& c) {
        // With equal depths the later created camera wins, because >= lets it replace the earlier
        // one.
        if (c.IsActiveAndEnabled() && c.SeesLayer(object.Layer()) && (!best || c.depth >= best->depth)) best = &c;
    });
    return best;
}

std::optional<Vec2> Picking::ScreenPointOf(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    Renderer::PlaceCanvases(); // before the position is read: placing a canvas moves what is on it
    return WorldToScreenOf(object, object.GetTransform().Position());
}

std::optional<Vec2> Picking::WorldToScreenOf(const GameObject& object, Vec2 world) {
    // The view is found afresh for each call, so a change of canvas, layer or camera takes effect
    // at once.
    const View view = ViewOf(object);
    if (view.overlay) return world;
    if (!view.camera) return std::nullopt;
    return WorldToScreen(*view.camera, world);
}

std::optional<Vec2> Picking::ScreenToWorldOf(const GameObject& object, Vec2 screenPixel) {
    const View view = ViewOf(object);
    if (view.overlay) return screenPixel;
    if (!view.camera) return std::nullopt;
    return ScreenToWorld(*view.camera, screenPixel);
}

} // namespace engine
