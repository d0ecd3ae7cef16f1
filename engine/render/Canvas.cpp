/*
 * Centres a canvas's object on the surface it covers and scales it so that one local unit spans
 * scaleFactor pixels. PlaceOnSurface acts on EffectiveMode rather than the requested mode, so the
 * camera branch is reached only with an active camera to dereference.
 */
#include "engine/render/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"

namespace engine {

Canvas::Canvas() { All().Add(this); }

LiveList<Canvas>& Canvas::All() {
    static LiveList<Canvas> list;
    return list;
}

CanvasRenderMode Canvas::EffectiveMode() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera && !(worldCamera && worldCamera->IsActiveAndEnabled()))
        return CanvasRenderMode::ScreenSpaceOverlay;
    return renderMode;
}

void Canvas::PlaceOnSurface() {
    Transform& t = gameObject().GetTransform();
    // A zero or negative factor counts as 1, so the canvas neither collapses nor mirrors.
    float scale = scaleFactor > 0 ? scaleFactor : 1;
    switch (EffectiveMode()) {
    case CanvasRenderMode::ScreenSpaceOverlay: {
        Window* w = Window::Instance();
        Vec2 size = w ? Vec2(float(w->Width()), float(w->Height())) : Vec2(960, 540);
        t.SetPosition(size * 0.5f);
        t.SetRotation(0);
        t.SetLocalScale({scale, scale});
        break;
    }
    case CanvasRenderMode::ScreenSpaceCamera: {
        Camera& cam = *worldCamera;
        Camera::Rect r = cam.PixelRect();
        t.SetPosition(cam.TargetPixelToWorld({r.x + r.w / 2, r.y + r.h / 2}));
        t.SetRotation(0);
        // World units per pixel times the factor: at 0.02 units per pixel and factor 2, a local
        // unit is 0.04 world units, or two pixels.
        float upp = cam.UnitsPerPixel() * scale;
        t.SetLocalScale({upp, upp});
        break;
    }
    case CanvasRenderMode::WorldSpace:
        break;
    }
}

} // namespace engine
