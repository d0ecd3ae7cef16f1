/*
 * Adds up frame time and fires OnTimerReached past each randomly drawn interval.
 */
#include "core/TimedBehaviour.h"

#include "engine/random/Random.h"
#include "engine/time/Time.h"

void TimedBehaviour::ManagedLateUpdate() {
    if (Paused()) return;
    if (frequency <= 0) frequency = originalFrequency;
    timer += unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    if (timer > frequency) {
        float r = engine::Random::Value();
        // Cleared before the callback, so a delay added there counts.
        timer = 0;
        frequency = originalFrequency + (r - 0.5f) * volatility;
        OnTimerReached();
    }
}
