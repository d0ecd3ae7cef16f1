#include "engine/render/Button.h"

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/render/Picking.h"
#include "engine/scene/GameObject.h"

namespace engine {

Button::Button() { SetTicks(Tick::Update); }

Graphic* Button::Area() const { return gameObject().GetComponent<Graphic>(); }

bool Button::Contains(Vec2 screenPixel) const {
    const Graphic* area = Area();
    if (!area || !area->IsActiveAndEnabled() || !area->RaycastTarget()) return false;
    std::optional<Vec2> p = Picking::ScreenToWorldOf(gameObject(), screenPixel);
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
    if (Input::PointerDown()) {
        pressed_ = Input::PointerInWindow() && Contains(Input::PointerPosition());
        if (pressed_) Input::ClaimPointerDown();
    }
    if (!Input::PointerUp()) return;
    const bool click = pressed_ && Input::PointerInWindow() && Contains(Input::PointerPosition());
    pressed_ = false;
    if (click) onClick.Invoke();
}

void Button::OnDisable() { pressed_ = false; }

} // namespace engine
