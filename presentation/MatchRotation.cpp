/*
 * Sets the local angle from the other object's: with matchZ and inverse, 30 degrees and an offset
 * of 10 give -20.
 */
#include "presentation/MatchRotation.h"

#include "engine/scene/Transform.h"

void MatchRotation::ManagedUpdate() {
    engine::GameObject* other = transformToMatch.Get();
    if (!other) return;
    float s = inverse ? -1.0f : 1.0f;
    float angle = matchZ ? s * other->GetTransform().LocalRotation() : transform().LocalRotation();
    transform().SetLocalRotation(angle + offset.z);
}
