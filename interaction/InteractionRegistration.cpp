// The pointer interaction component types, by the names the scene files use.
#include "engine/scene/TypeBuilder.h"
#include "interaction/CursorDisplayer.h"
#include "interaction/CursorType.h"
#include "interaction/Interactable.h"
#include "interaction/Interactable2D.h"
#include "interaction/InteractionCursor.h"
#include "interaction/MousePosChecker.h"
#include "interaction/UIButton.h"

namespace {
// The bool exists for its initialiser: a namespace-scope constant like this is set up during
// static initialisation, which runs RegisterEnum without an explicit call. Nothing reads it, hence
// maybe_unused.
[[maybe_unused]] const bool cursorTypeNames =
    engine::RegisterEnum<CursorType>({{"Default", CursorType::Default}, {"NUM_CURSOR_TYPES", CursorType::NUM_CURSOR_TYPES}});
}

// ClearDelegates is virtual, so calling it through this member pointer runs the override of the
// object's actual class.
BUDDY_REGISTER_COMPONENT(Interactable, t) {
    t.Op("ClearDelegates", &Interactable::ClearDelegates).Op("SetCollisionEnabled", &Interactable::SetCollisionEnabled);
}

// The adjustment goes through its getter and setter because its field is private. With sortOrder
// 10 and an adjustment of 5, SortOrder() gives 15.
BUDDY_REGISTER_COMPONENT(Interactable2D, t) {
    t.Inherit<Interactable>()
        .Field("sortOrder", &Interactable2D::sortOrder)
        .Property("SortOrderAdjustment", &Interactable2D::SortOrderAdjustment, &Interactable2D::SetSortOrderAdjustment);
}

// Interactable2D's own registration inherits from Interactable, so sortOrder and
// SetCollisionEnabled come down that chain and are not repeated here.
BUDDY_REGISTER_COMPONENT(UIButton, t) {
    t.Inherit<Interactable2D>()
        .Field("onSelectEndEvent", &UIButton::onSelectEndEvent)
        .Field("buttonRenderer", &UIButton::buttonRenderer)
        .Field("mouseOverOffset", &UIButton::mouseOverOffset)
        .Field("startHidden", &UIButton::startHidden)
        .Field("playEffects", &UIButton::playEffects)
        .Op("Show", &UIButton::Show)
        .Op("SetHidden", &UIButton::SetHidden);
}

BUDDY_REGISTER_COMPONENT(CursorDisplayer, t) {
    t.Field("spriteRenderer", &CursorDisplayer::spriteRenderer)
        .Field("hotspot", &CursorDisplayer::hotspot)
        .Field("cursorTextures", &CursorDisplayer::cursorTextures)
        .Field("cursorDownTextures", &CursorDisplayer::cursorDownTextures)
        .Check("cursorTextures", [](const CursorDisplayer& d) { return d.NormalListProblem(); })
        .Check("cursorDownTextures", [](const CursorDisplayer& d) { return d.PressedListProblem(); });
}

// ResetPullPoint clears the strength alone; pullPoint keeps its value, which has no effect at
// strength 0 because the lerp then gives the pointer's own world point.
BUDDY_REGISTER_COMPONENT(InteractionCursor, t) {
    t.Field("rayCamera", &InteractionCursor::rayCamera)
        .Field("displayer", &InteractionCursor::displayer)
        .Field("defaultCursorType", &InteractionCursor::defaultCursorType)
        .Field("excludedLayers", &InteractionCursor::excludedLayers)
        .Field("pullPoint", &InteractionCursor::pullPoint)
        .Field("pullStrength", &InteractionCursor::pullStrength)
        .Op("ResetPullPoint", &InteractionCursor::ResetPullPoint)
        .Op("ClearForcedCursorType", &InteractionCursor::ClearForcedCursorType);
}

// No field is registered, so the counters start from their in-class values and remarkDue has to be
// set from code.
BUDDY_REGISTER_COMPONENT(MousePosChecker, t) { (void)t; }
