#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Muffles the AudioSource on the same object while this component is enabled: a low-pass at
// `CutoffFrequency` Hz (see LowPassGainHF for how a cutoff becomes OpenAL's filter). Removing or
// disabling it takes the filter off.
class AudioLowPassFilter : public Component {
public:
    static constexpr float kDefaultCutoff = 5000.0f;

    float CutoffFrequency() const { return cutoffFrequency_; }
    void SetCutoffFrequency(float hz);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float cutoff);

    float cutoffFrequency_ = kDefaultCutoff;
};

} // namespace engine
