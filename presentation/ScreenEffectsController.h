#pragma once
#include <map>

#include "core/Singleton.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "presentation/JitterPosition.h"
#include "presentation/ScreenEffect.h"

// Keeps one intensity per screen effect and turns it, each frame, into the strength of the
// effect's component. Overlapping requests add up, so a burst of presses shakes harder.
class ScreenEffectsController : public Singleton<ScreenEffectsController> {
public:
    engine::Ref<JitterPosition> renderCanvasShake; // the jitter on the render canvas
    std::map<ScreenEffect, float> effectIntensities;

    // Adds intensity (negative removes it), spread evenly over tweenTime seconds of game time;
    // the effect receives exactly `intensity` in total however the frames fall.
    void AddIntensity(ScreenEffect effect, float intensity, float tweenTime);
    // A pulse: ramps in over tweenInTime, holds for fullIntensityDuration, ramps out over
    // tweenOutTime, leaving the effect where it was before.
    void AddThenSubtractIntensity(ScreenEffect effect, float intensity, float tweenInTime,
                                  float fullIntensityDuration, float tweenOutTime);

    void ManagedUpdate() override;

private:
    engine::Routine IntensityRamp(ScreenEffect effect, float intensity, float tweenTime);
};
