/*
 * Converts between world units and target pixels for an orthographic view, and picks the main
 * camera from the list that each camera joins on construction. The conversions rest on PixelRect,
 * the viewport fractions times the target's current size, and on UnitsPerPixel, so they follow a
 * resized target with nothing to refresh. World to pixel and pixel to world are inverses about the
 * rectangle's centre, where the camera's position lies; the viewport conversions go through them.
 */
#include "engine/render/Camera.h"

#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace engine {

Camera::Camera() { All().Add(this); }

LiveList<Camera>& Camera::All() {
    static LiveList<Camera> list;
    return list;
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    Camera* marked = nullptr;
    All().ForEach([&](Camera& c) {
        // Inactive cameras are passed over even when marked main; among several marked ones the
        // earliest in the list wins.
        if (!c.IsActiveAndEnabled()) return;
        if (!first) first = &c;
        if (c.main && !marked) marked = &c;
    });
    return marked ? marked : first;
}

Vec2 Camera::TargetSize() const {
    if (target) return {float(target->Width()), float(target->Height())};
    if (Window* w = Window::Instance()) return {float(w->Width()), float(w->Height())};
    return {960, 540};
}

Camera::Rect Camera::PixelRect() const {
    Vec2 t = TargetSize();
    return {viewportPosition.x * t.x, viewportPosition.y * t.y, viewportSize.x * t.x, viewportSize.y * t.y};
}

void Camera::SetPixelRect(Rect r) {
    Vec2 t = TargetSize();
    // A target without size would divide by zero; the viewport then keeps its old fractions.
    if (t.x <= 0 || t.y <= 0) return;
    viewportPosition = {r.x / t.x, r.y / t.y};
    viewportSize = {r.w / t.x, r.h / t.y};
}

int Camera::PixelWidth() const { return int(PixelRect().w + 0.5f); }
int Camera::PixelHeight() const { return int(PixelRect().h + 0.5f); }

bool Camera::SeesLayer(int layer) const {
    if (cullingMask.empty()) return true;
    // The bits are rebuilt when the names differ from those they were built from, so editing the
    // public list needs no call. Names that give a negative layer add no bit.
    if (cullingMask != maskNames) {
        maskNames = cullingMask;
        mask = 0;
        for (const auto& name : cullingMask) {
            int l = name == "Everything" ? -2 : Layers::NameToLayer(name);
            if (l == -2) mask = 0xFFFFFFFFu;
            else if (l >= 0) mask |= 1u << l;
        }
    }
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

float Camera::UnitsPerPixel() const {
    float h = PixelRect().h;
    // With orthographicSize 5 and a rectangle 500 pixels high, 10 / 500 gives 0.02 units per
    // pixel.
    return h > 0 ? 2 * orthographicSize / h : 0;
}

Vec2 Camera::WorldToTargetPixel(Vec2 world) const {
    Rect r = PixelRect();
    float upp = UnitsPerPixel();
    if (upp <= 0) return {r.x, r.y};
    Vec2 c = gameObject().GetTransform().Position();
    return {r.x + r.w / 2 + (world.x - c.x) / upp, r.y + r.h / 2 + (world.y - c.y) / upp};
}

engine::Projection Camera::DrawProjection() const {
    engine::Projection p;
    const Rect r = PixelRect();
    const float upp = UnitsPerPixel();
    if (r.w <= 0 || r.h <= 0 || upp <= 0) {
        p.pixelsPerUnit = 0;
        return p;
    }
    const Vec2 size = TargetSize();
    const Vec2 c = gameObject().GetTransform().Position();
    p.pixelsPerUnit = 1 / upp;
    p.ax = r.x + r.w / 2 - c.x / upp;
    // The pixel row of world y 0, flipped to count from the top: height 540, full viewport, camera
    // at y 1 and 0.02 units per pixel give 540 - 0 - 270 + 50 = 320.
    p.ay = size.y - r.y - r.h / 2 + c.y / upp;
    return p;
}

Vec2 Camera::TargetPixelToWorld(Vec2 pixel) const {
    Rect r = PixelRect();
    float upp = UnitsPerPixel();
    Vec2 c = gameObject().GetTransform().Position();
    return {c.x + (pixel.x - r.x - r.w / 2) * upp, c.y + (pixel.y - r.y - r.h / 2) * upp};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    Rect r = PixelRect();
    Vec2 p = WorldToTargetPixel(world);
    return {r.w > 0 ? (p.x - r.x) / r.w : 0, r.h > 0 ? (p.y - r.y) / r.h : 0};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
    Rect r = PixelRect();
    return TargetPixelToWorld({r.x + v.x * r.w, r.y + v.y * r.h});
}

} // namespace engine
