#include "presentation/ScreenEffectsController.h"

#include <algorithm>
#include <cmath>

#include "core/CustomCoroutine.h"
#include "engine/time/Time.h"

void ScreenEffectsController::AddIntensity(ScreenEffect effect, float intensity, float tweenTime) {
    effectIntensities.try_emplace(effect, 0.0f);
    StartRoutine(IntensityRamp(effect, intensity, tweenTime));
}

void ScreenEffectsController::AddThenSubtractIntensity(ScreenEffect effect, float intensity, float tweenInTime,
                                                       float fullIntensityDuration, float tweenOutTime) {
    AddIntensity(effect, intensity, tweenInTime);
    // The controller may be gone when the wait ends.
    engine::Ref<ScreenEffectsController> self(this);
    CustomCoroutine::WaitThenExecute(tweenInTime + fullIntensityDuration, [self, effect, intensity, tweenOutTime] {
        if (ScreenEffectsController* controller = self.Get())
            controller->AddIntensity(effect, -intensity, tweenOutTime);
    });
}

engine::Routine ScreenEffectsController::IntensityRamp(ScreenEffect effect, float intensity, float tweenTime) {
    double startTime = engine::Time::GameTime();
    float remaining = intensity;
    while (engine::Time::GameTime() - tweenTime < startTime) {
        float step = intensity * engine::Time::DeltaTime() / tweenTime;
        // The last frame of a ramp can fall just inside its time; never hand out more than is
        // left, or the effect would overshoot for a frame and snap back.
        if (std::fabs(step) > std::fabs(remaining)) step = remaining;
        remaining -= step;
        effectIntensities[effect] += step;
        co_await engine::EndOfFrame{};
    }
    // Whatever the per-frame steps left over, so the total is exact.
    effectIntensities[effect] += remaining;
}

void ScreenEffectsController::ManagedUpdate() {
    for (const auto& [effect, intensity] : effectIntensities) {
        switch (effect) {
        case ScreenEffect::RenderCanvasShake:
            if (JitterPosition* jitter = renderCanvasShake.Get()) jitter->amount = 100 * std::clamp(intensity, 0.0f, 1.0f);
            break;
        }
    }
}
