/*
 * Eases a bar's shown fill towards its target on each update and writes it as an x scale.
 */
#include "minigames/BarUI.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace {
// NaN needs its own test because std::clamp would pass it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

void BarUI::ShowAmount(float normalized, bool immediate) {
    intendedAmount = Clamp01(normalized);
    if (!immediate) return;
    currentAmount = intendedAmount;
    ApplyScale();
}

void BarUI::ManagedUpdate() {
    // A 0.02 s step closes 0.2 of the gap. The cap at 1 stops a long frame from overshooting.
    const float k = std::clamp(10.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
    currentAmount = Clamp01(currentAmount + (intendedAmount - currentAmount) * k);
    ApplyScale();
}

void BarUI::ApplyScale() {
    if (!bar) return;
    engine::Transform& t = bar->GetTransform();
    t.SetLocalScale(engine::Vec2(barMaxScale * currentAmount, t.LocalScale().y));
}
