#include "presentation/SineWaveMovement.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void SineWaveMovement::ManagedInitialize() { originalMagnitude = transform().LocalPosition(); }

void SineWaveMovement::ManagedUpdate() {
    const float w = static_cast<float>(std::sin(engine::Time::GameTime() * speed + timeOffset)) * 0.5f + 0.5f;
    transform().SetLocalPosition(originalMagnitude + magnitude * (w * modifier));
}
