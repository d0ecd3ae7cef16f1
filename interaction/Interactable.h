#pragma once
#include <functional>

#include "core/ManagedBehaviour.h"
#include "engine/scene/Ref.h"
#include "interaction/CursorType.h"

namespace engine {
class Collider2D;
}

// Something the game's cursor can point at and select. Its collider is both the area the cursor
// hits and the on/off switch: a disabled collider is never found, so it can neither be entered
// nor selected. Only the cursor calls the Cursor* operations; each one runs the matching hook.
class Interactable : public ManagedBehaviour {
public:
    using InteractableAction = std::function<void(Interactable*)>;

    // Held for listeners; the cursor's enter and exit reach only the hooks, not these two.
    const InteractableAction& CursorEntered() const { return cursorEntered; }
    void SetCursorEntered(InteractableAction action) { cursorEntered = std::move(action); }
    const InteractableAction& CursorExited() const { return cursorExited; }
    void SetCursorExited(InteractableAction action) { cursorExited = std::move(action); }
    // Raised before the matching hook, with this interactable.
    const InteractableAction& CursorSelectStarted() const { return cursorSelectStarted; }
    void SetCursorSelectStarted(InteractableAction action) { cursorSelectStarted = std::move(action); }
    const InteractableAction& CursorSelectEnded() const { return cursorSelectEnded; }
    void SetCursorSelectEnded(InteractableAction action) { cursorSelectEnded = std::move(action); }

    // The cursor sprite to show while the cursor is over this interactable.
    virtual ::CursorType CursorType() const { return ::CursorType::Default; }
    // The engine has 2D colliders only: an interactable that asks for another kind has none.
    virtual bool CollisionIs2D() const { return false; }
    // The enabled flag of the object's collider, looked up at every call so that it follows
    // changes made by anyone; false without a collider.
    bool CollisionEnabled() const;

    virtual void ClearDelegates() {}
    // A false answer vetoes SetCollisionEnabled(true).
    virtual bool CanEnable() { return true; }
    // Turns the interaction on or off through the collider; the matching hook runs even when
    // the object has no collider.
    void SetCollisionEnabled(bool enabled);

    void CursorEnter() { OnCursorEnter(); }
    void CursorStay() { OnCursorStay(); }
    void CursorExit() { OnCursorExit(); }
    void CursorSelectStart();
    void CursorSelectEnd();

    // The collider SetCollisionEnabled found; looked up again while there is none.
    engine::Ref<engine::Collider2D> coll2D;

protected:
    virtual void OnInteractionEnabled() {}
    virtual void OnInteractionDisabled() {}
    virtual void OnCursorEnter() {}
    virtual void OnCursorStay() {}
    virtual void OnCursorExit() {}
    virtual void OnCursorSelectStart() {}
    virtual void OnCursorSelectEnd() {}
    virtual void OnCursorDrag() {}

private:
    InteractableAction cursorEntered, cursorExited, cursorSelectStarted, cursorSelectEnded;
};
