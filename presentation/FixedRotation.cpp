/*
 * Writes the chosen world angle again on each update while fixZ is set.
 */
#include "presentation/FixedRotation.h"

#include "engine/scene/Transform.h"

void FixedRotation::ManagedUpdate() {
    if (fixZ) transform().SetRotation(zRotation);
}
