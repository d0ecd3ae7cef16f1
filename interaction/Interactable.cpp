/*
 * Switches an interactable through its collider and passes selection on, first to the listener,
 * then to the virtual hook.
 */
#include "interaction/Interactable.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

bool Interactable::CollisionEnabled() const {
    if (!CollisionIs2D()) return false;
    const engine::Collider2D* c = gameObject().GetComponent<engine::Collider2D>();
    return c && c->Enabled();
}

void Interactable::SetCollisionEnabled(bool enabled) {
    // A veto leaves the collider alone and runs no hook; switching off is never vetoed.
    if (enabled && !CanEnable()) return;
    // A coll2D that is already set is used as it is, without a lookup.
    if (!coll2D && CollisionIs2D()) coll2D = gameObject().GetComponent<engine::Collider2D>();
    if (engine::Collider2D* c = coll2D.Get()) c->SetEnabled(enabled);
    if (enabled) OnInteractionEnabled();
    else OnInteractionDisabled();
}

void Interactable::CursorSelectStart() {
    if (cursorSelectStarted) cursorSelectStarted(this);
    OnCursorSelectStart();
}

void Interactable::CursorSelectEnd() {
    if (cursorSelectEnded) cursorSelectEnded(this);
    OnCursorSelectEnd();
}
