#include "presentation/SineWaveTransform.h"

#include <cmath>

#include "engine/time/Time.h"

void SineWaveTransform::Start() { originalMagnitude = GetMagnitude(); }

void SineWaveTransform::ManagedUpdate() {
    // The value to swing around is only known once started.
    if (!Started()) return;
    double phase = engine::Time::GameTime() * speed + timeOffset;
    float w = static_cast<float>(std::sin(phase) * 0.5 + 0.5);
    ApplyTransformation(originalMagnitude + magnitude * (w * modifier));
}
