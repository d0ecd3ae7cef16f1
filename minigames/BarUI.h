#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// A horizontal bar (health, experience): its fill is scaled in x and glides towards the amount
// it was last given.
class BarUI : public ManagedBehaviour {
public:
    engine::Ref<engine::GameObject> bar; // the fill sprite's object, scaled in x from its left edge
    float barMaxScale = 1;               // x scale of a full bar
    float currentAmount = 0;             // shown fill, 0..1
    float intendedAmount = 0;            // fill to move towards

    // The fill to show, 0..1 (anything outside, and no number at all, is held to the range so
    // the bar never turns inside out). `immediate` shows it at once instead of gliding there.
    void ShowAmount(float normalized, bool immediate);

    void ManagedUpdate() override;

private:
    void ApplyScale();
};
