// The audio components scene files can name, and their fields.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/scene/Registry.h"

// Clips named in scene data load through the content folder, decoded once and cached.
[[maybe_unused]] static const bool buddyClipLoader = [] {
    // Runs during static initialisation, as part of initialising the bool above, which exists to
    // give the call a place to run.
    engine::Assets::RegisterLoader<engine::AudioClip>([](const std::string& path) {
        auto& folder = engine::ContentFolder::Instance();
        std::vector<uint8_t> bytes = folder.ReadBytes(path);
        return engine::AudioClip::FromFile(bytes, folder.DisplayPath(path));
    });
    return true;
}();

using engine::AudioLowPassFilter;
using engine::AudioSource;

// Properties go through their setters, so side effects such as SetClip stopping the current sound
// apply to scene data too. playOnAwake is a bare member that matters when the component becomes
// enabled.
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
    // The setter raises anything below 10 Hz to 10 and, while the filter is active, passes the
    // result to the AudioSources on the same object.
    t.Property("cutoffFrequency", &AudioLowPassFilter::CutoffFrequency, &AudioLowPassFilter::SetCutoffFrequency);
}
