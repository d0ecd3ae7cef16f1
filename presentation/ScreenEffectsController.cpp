#include "presentation/ScreenEffectsController.h"

#include <algorithm>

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
