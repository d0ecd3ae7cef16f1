// The audio components scene files can name, and their fields.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"

namespace engine {
// The engine is a static library linked without --whole-archive: AudioSource refers to this so
// that any program using audio components links these registrations too.
void LinkAudioRegistration() {}
} // namespace engine

using engine::AudioLowPassFilter;
using engine::AudioSource;

BUDDY_REGISTER_COMPONENT(AudioSource, t) {
    t.Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend)
        .Property("mixerGroup", &AudioSource::MixerGroup, &AudioSource::SetMixerGroup)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

BUDDY_REGISTER_COMPONENT(AudioLowPassFilter, t) {
    t.Property("cutoffFrequency", &AudioLowPassFilter::CutoffFrequency, &AudioLowPassFilter::SetCutoffFrequency);
}
