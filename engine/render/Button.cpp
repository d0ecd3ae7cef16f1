/*
 * Turns a pointer press and release into a click on the screen box of the object's Graphic. Update
 * remembers in pressed_ whether the press began inside the box and invokes onClick only if the
 * release is inside too, so dragging in or out does not click. Click raises the same event from
 * code, but still needs a box.
 */
#include "engine/render/Button.h"

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/render/Picking.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

Button::Button() { SetTicks(Tick::Update); }

Graphic* Button::Area() const { return gameObject().GetComponent<Graphic>(); }

std::optional<Button::Box> Button::ScreenBox() const {
    const Graphic* area = Area();
    if (!area || !area->IsActiveAndEnabled() || !area->RaycastTarget()) return std::nullopt;
    Renderer::PlaceCanvases(); // before the corners are read: placing a canvas moves what is on it
    const Vec2 size = area->Size();
    // Opposite corners measured from the pivot: a 100 by 40 area with a centred pivot gives (-50,
    // -20) and (50, 20).
    const auto a = Picking::WorldToScreenOf(gameObject(), area->LocalToWorld({-area->pivot.x * size.x, -area->pivot.y * size.y}));
    const auto b = Picking::WorldToScreenOf(gameObject(), area->LocalToWorld({(1 - area->pivot.x) * size.x, (1 - area->pivot.y) * size.y}));
    if (!a || !b) return std::nullopt;
    return Box{{std::min(a->x, b->x), std::min(a->y, b->y)}, {std::max(a->x, b->x), std::max(a->y, b->y)}};
}

bool Button::Contains(Vec2 screenPixel) const {
    const std::optional<Box> box = ScreenBox();
    return box && screenPixel.x >= box->min.x && screenPixel.x <= box->max.x && screenPixel.y >= box->min.y &&
           screenPixel.y <= box->max.y;
}

bool Button::Clickable() const { return interactable && IsActiveAndEnabled(); }

void Button::Click() {
    if (Clickable() && ScreenBox()) onClick.Invoke();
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
    // Handled after the press, so a press and release seen in the same update still click.
    if (!Input::PointerUp()) return;
    const bool click = pressed_ && Input::PointerInWindow() && Contains(Input::PointerPosition());
    pressed_ = false;
    if (click) onClick.Invoke();
}

// Forgets a press under way, so a release after enabling again does not click.
void Button::OnDisable() { pressed_ = false; }

} // namespace engine
