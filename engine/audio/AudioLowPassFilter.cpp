#include "engine/audio/AudioLowPassFilter.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    cutoffFrequency_ = hz > 10.0f ? hz : 10.0f;
    if (IsActiveAndEnabled()) Apply(cutoffFrequency_);
}

void AudioLowPassFilter::OnEnable() { Apply(cutoffFrequency_); }

// Also runs when the filter is destroyed.
void AudioLowPassFilter::OnDisable() { Apply(0); }

void AudioLowPassFilter::Apply(float cutoff) {
    if (!Owner()) return;
    // Walked in place: muffling a sound must not allocate.
    const GameObject& object = gameObject();
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* source = dynamic_cast<AudioSource*>(object.ComponentAt(i)); source && !source->IsDestroyed())
            source->SetLowPassCutoff(cutoff);
}

} // namespace engine
