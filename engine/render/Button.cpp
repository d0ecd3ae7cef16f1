#include "engine/render/Button.h"

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Picking.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// The pointer in the world of the object's canvas, the way Picking::ScreenPointOf goes the other way.
std::optional<Vec2> PointerInWorld(const GameObject& object, Vec2 screen) {
    Renderer::PlaceCanvases();
    Camera* camera = nullptr;
    if (Canvas* canvas = object.GetComponentInParent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        if (canvas->EffectiveMode() == CanvasRenderMode::ScreenSpaceOverlay) return screen;
        if (canvas->EffectiveMode() == CanvasRenderMode::ScreenSpaceCamera) camera = canvas->worldCamera.Get();
    }
    if (!camera) camera = Picking::CameraFor(object);
    if (!camera) return std::nullopt;
    return Picking::ScreenToWorld(*camera, screen);
}

} // namespace

Button::Button() { SetTicks(Tick::Update); }

Graphic* Button::Area() const { return gameObject().GetComponent<Graphic>(); }

bool Button::Contains(Vec2 screenPixel) const {
    const Graphic* area = Area();
    if (!area || !area->IsActiveAndEnabled() || !area->RaycastTarget()) return false;
    std::optional<Vec2> p = PointerInWorld(gameObject(), screenPixel);
    if (!p) return false;
    const Vec2 size = area->Size();
    const Vec2 a = area->LocalToWorld({-area->pivot.x * size.x, -area->pivot.y * size.y});
    const Vec2 b = area->LocalToWorld({(1 - area->pivot.x) * size.x, (1 - area->pivot.y) * size.y});
    return p->x >= std::min(a.x, b.x) && p->x <= std::max(a.x, b.x) && p->y >= std::min(a.y, b.y) &&
           p->y <= std::max(a.y, b.y);
}

void Button::Update() {
    if (!interactable) {
        pressed_ = false;
        return;
    }
    if (Input::PointerDown()) pressed_ = Input::PointerInWindow() && Contains(Input::PointerPosition());
    if (!Input::PointerUp()) return;
    const bool click = pressed_ && Input::PointerInWindow() && Contains(Input::PointerPosition());
    pressed_ = false;
    if (click) onClick.Invoke();
}

void Button::OnDisable() { pressed_ = false; }

} // namespace engine
