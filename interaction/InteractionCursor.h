#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ReferenceSetToggle.h"
#include "core/Singleton.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "interaction/CursorDisplayer.h"
#include "interaction/CursorType.h"
#include "interaction/Interactable.h"

class Interactable2D;
namespace engine {
class Collider2D;
}

// The game's own cursor. Each frame it follows the pointer into the world the low-resolution
// camera shows, shows its normal or pressed sprite, and decides which interactable lies under
// it; it alone calls the interactables' enter, stay, exit and selection operations.
//
// The pointer goes from screen to world through engine::Picking, into which the
// ReferenceResolutionSetter installs where the picture is really shown (its offset and whole-number
// scale), so the cursor finds what is drawn under the pointer for every window size, also where
// the picture does not fill the window, and agrees with where a script's `click` puts the pointer.
//
// Picking: of the Interactable2D components on the objects of the enabled colliders under the
// cursor, off the layers named in excludedLayers, the one with the greatest SortOrder. A switched
// off (collider disabled) or destroyed current interactable gets no exit. A press goes to what is
// under the cursor when the button goes down, the release to what is under it when it comes up.
//
// Hiding keeps the cursor's own object active, so that it goes on watching HideCursor: the
// displayer's sprite goes (its object when that is another one), and while hidden the cursor
// neither moves nor picks. Emptying HideCursor shows it again within the same update. After a
// touch the sprite hides as well (there is no arrow under a finger) until the mouse moves again,
// while the cursor goes on following and picking.
//
// Reached through Singleton<InteractionCursor>::Instance(); one is placed in the scene data.
class InteractionCursor : public Singleton<InteractionCursor> {
public:
    // While either holds anyone: no enter, stay or selection / the cursor is hidden.
    ReferenceSetToggle DisableInput;
    ReferenceSetToggle HideCursor;

    engine::Ref<engine::Camera> rayCamera; // the low-resolution camera; the main camera when unset
    engine::Ref<CursorDisplayer> displayer;
    ::CursorType defaultCursorType = ::CursorType::Default;
    engine::Vec2 pullPoint;
    float pullStrength = 0; // used clamped to 0..1
    std::vector<std::string> excludedLayers{"NonInteractable"};
    bool inputWasDisabled = false;
    bool cursorWasHidden = false;

    ::CursorType CursorType() const { return cursorType; }
    // Ignored while the type is forced.
    void SetCursorType(::CursorType type);
    void ForceCursorType(::CursorType type);
    // Lets the next update set the type again; the type itself stays until then.
    void ClearForcedCursorType() { forceCursorType = false; }
    bool CursorTypeIsForced() const { return forceCursorType; }

    void SetCursorPullPoint(engine::Vec2 point, float strength);
    void ResetPullPoint() { pullStrength = 0; }

    Interactable* CurrentInteractable() const { return currentInteractable.Get(); }

    // The interactable picked at a world point: of the Interactable2D components on the objects
    // of the enabled colliders there on the mask's layers, the one with the greatest SortOrder
    // (the first found among equals).
    Interactable2D* PickAt(engine::Vec2 point, uint32_t layerMask);
    // A finger is larger than an arrow's point: after a touch the cursor picks with areas grown
    // by this much on every side (world units; 6 picture pixels, so a 24-pixel button takes taps
    // 36 pixels across, 48 CSS pixels on a landscape phone 390 CSS pixels tall).
    static constexpr float TOUCH_MARGIN = 0.06f;
    // PickAt for a finger: what lies under the point, unless an interactable sorted above it lies
    // within TOUCH_MARGIN; of those, the nearest (then the greatest SortOrder) wins.
    Interactable2D* TouchPickAt(engine::Vec2 point, uint32_t layerMask);
    // What a tap at a screen pixel (from the bottom-left) will pick once the cursor has followed
    // it: nothing while the input is off or the cursor hidden, or off the picture.
    Interactable2D* TapTarget(engine::Vec2 screenPixel);
    // Every layer but those named in excludedLayers.
    uint32_t PickMask() const;

    void Start() override;
    void ManagedUpdate() override;

private:
    void UpdateState();
    void UpdatePosition();
    // The cursor's world point for a screen pixel, pulled as the cursor is; nullopt off the
    // shown picture.
    std::optional<engine::Vec2> WorldPointAt(engine::Camera& camera, engine::Vec2 screenPixel) const;
    void UpdateMainInput();
    Interactable* Pick(Interactable* previous);
    void ShowVisual(bool shown);

    ::CursorType cursorType = ::CursorType::Default;
    bool visualShown = true;
    bool forceCursorType = false;
    engine::Ref<Interactable> currentInteractable;
    std::vector<engine::Collider2D*> hits; // reused by every pick, so a frame allocates nothing
};
