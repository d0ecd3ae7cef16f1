#include "interaction/InteractionCursor.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Picking.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "interaction/Interactable2D.h"

void InteractionCursor::SetCursorType(::CursorType type) {
    if (!forceCursorType) cursorType = type;
}

void InteractionCursor::ForceCursorType(::CursorType type) {
    cursorType = type;
    forceCursorType = true;
}

void InteractionCursor::SetCursorPullPoint(engine::Vec2 point, float strength) {
    pullPoint = point;
    pullStrength = strength;
}

uint32_t InteractionCursor::PickMask() const {
    uint32_t excluded = 0;
    for (const std::string& name : excludedLayers) {
        int layer = engine::Layers::NameToLayer(name);
        if (layer >= 0) excluded |= 1u << layer;
    }
    return ~excluded;
}

Interactable2D* InteractionCursor::PickAt(engine::Vec2 point, uint32_t layerMask) {
    engine::Physics2D::OverlapPointAll(point, layerMask, hits);
    Interactable2D* best = nullptr;
    for (engine::Collider2D* hit : hits) {
        auto* candidate = hit->BodyObject().GetComponent<Interactable2D>();
        if (candidate && (!best || candidate->SortOrder() > best->SortOrder())) best = candidate;
    }
    return best;
}

void InteractionCursor::Start() {
    if (!forceCursorType) cursorType = defaultCursorType;
}

void InteractionCursor::ManagedUpdate() {
    UpdateState();
    // Hidden, the cursor only watches its hide toggle; once emptied, this very update shows it
    // again and runs on.
    if (cursorWasHidden) return;
    UpdatePosition();
    if (CursorDisplayer* d = displayer.Get())
        d->SetCursorDown(engine::Input::PointerHeld() || engine::Input::PointerDown(), cursorType);
    UpdateMainInput();
}

void InteractionCursor::UpdateState() {
    bool hidden = HideCursor.True();
    cursorWasHidden = hidden;
    // After a touch the sprite goes too, until the mouse moves again; the cursor still picks.
    const bool shown = !hidden && !engine::Input::Touching();
    if (shown != visualShown) {
        visualShown = shown;
        ShowVisual(shown);
    }
    bool disabled = DisableInput.True();
    if (disabled && !inputWasDisabled) {
        if (Interactable* current = currentInteractable.Get()) current->CursorExit();
        currentInteractable = nullptr;
        SetCursorType(defaultCursorType);
    }
    inputWasDisabled = disabled;
}

// The cursor object itself stays active so that it keeps watching the hide toggle; what goes
// is its sprite (and the object that carries it, when that is another one).
void InteractionCursor::ShowVisual(bool shown) {
    CursorDisplayer* d = displayer.Get();
    engine::SpriteRenderer* r = d ? d->spriteRenderer.Get() : nullptr;
    if (!r) return;
    if (&r->gameObject() == &gameObject()) r->SetEnabled(shown);
    else r->gameObject().SetActive(shown);
}

void InteractionCursor::UpdatePosition() {
    engine::Vec2 pointer = engine::Input::PointerPosition();
    engine::Camera* camera = rayCamera ? rayCamera.Get() : engine::Camera::Main();
    engine::Window* window = engine::Window::Instance();
    if (!camera) {
        if (window) window->SetSystemPointerVisible(true); // no picture to draw the game's own on
        return;
    }
    // The game draws its own cursor over the picture; the desktop's shows only off it (over the
    // bars around it), where the game's cannot go.
    const std::optional<engine::Vec2> pixel = engine::Picking::ScreenToTarget(*camera, pointer);
    if (window) {
        const engine::Vec2 size = camera->TargetSize();
        window->SetSystemPointerVisible(!pixel || pixel->x < 0 || pixel->y < 0 || pixel->x >= size.x || pixel->y >= size.y);
    }
    // Off the shown picture there is no world point: the cursor stays where it was.
    if (std::optional<engine::Vec2> world = WorldPointAt(*camera, pointer)) transform().SetPosition(*world);
}

std::optional<engine::Vec2> InteractionCursor::WorldPointAt(engine::Camera& camera, engine::Vec2 screenPixel) const {
    const std::optional<engine::Vec2> pixel = engine::Picking::ScreenToTarget(camera, screenPixel);
    if (!pixel) return std::nullopt;
    const engine::Vec2 world = camera.TargetPixelToWorld(*pixel);
    return engine::Vec2::Lerp(world, pullPoint, std::clamp(pullStrength, 0.0f, 1.0f));
}

Interactable2D* InteractionCursor::TapTarget(engine::Vec2 screenPixel) {
    engine::Camera* camera = rayCamera ? rayCamera.Get() : engine::Camera::Main();
    if (!camera || DisableInput.True() || HideCursor.True()) return nullptr;
    const std::optional<engine::Vec2> world = WorldPointAt(*camera, screenPixel);
    return world ? TouchPickAt(*world, PickMask()) : nullptr;
}

Interactable2D* InteractionCursor::TouchPickAt(engine::Vec2 point, uint32_t layerMask) {
    Interactable2D* under = PickAt(point, layerMask);
    // Rings out to the margin: the first that finds one above what lies under the finger wins, so
    // the nearest wins where two areas meet.
    constexpr int kRings = 4;
    for (int ring = 1; ring <= kRings; ++ring) {
        Interactable2D* best = nullptr;
        for (engine::Collider2D* hit : engine::Physics2D::OverlapCircleAll(point, TOUCH_MARGIN * ring / kRings, layerMask)) {
            auto* candidate = hit->BodyObject().GetComponent<Interactable2D>();
            if (!candidate || (under && candidate->SortOrder() <= under->SortOrder())) continue;
            if (!best || candidate->SortOrder() > best->SortOrder()) best = candidate;
        }
        if (best) return best;
    }
    return under;
}

Interactable* InteractionCursor::Pick(Interactable* previous) {
    Interactable* hit = engine::Input::Touching() ? TouchPickAt(transform().Position(), PickMask())
                                                  : PickAt(transform().Position(), PickMask());
    if (hit == previous) return hit;
    // The hooks may destroy either interactable; a destroyed one reads as gone at once.
    engine::Ref<Interactable> found(hit);
    if (previous && previous->CollisionEnabled()) previous->CursorExit();
    if (!found || DisableInput.True()) return nullptr;
    found->CursorEnter();
    return found.Get();
}

void InteractionCursor::UpdateMainInput() {
    currentInteractable = Pick(currentInteractable.Get());
    if (DisableInput.True()) return;
    Interactable* current = currentInteractable.Get();
    if (!current) {
        SetCursorType(defaultCursorType);
        return;
    }
    current->CursorStay();
    if (!(current = currentInteractable.Get())) return;
    SetCursorType(current->CursorType());
    // A quick tap brings both edges in one frame: the release then goes to what took the press,
    // unless the press's own hooks destroyed it or switched the input off.
    if (engine::Input::PointerDown()) {
        engine::Input::ClaimPointerDown();
        current->CursorSelectStart();
    }
    if (!engine::Input::PointerUp() || DisableInput.True()) return;
    if (Interactable* target = currentInteractable.Get()) target->CursorSelectEnd();
}
