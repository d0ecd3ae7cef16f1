/*
 * Chooses a run's audio output from the headless flag, then lets a non-empty BUDDY_AUDIO_WAVE
 * override that choice with Wave.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/platform/Environment.h"

namespace engine {

AudioSettings AudioSettings::ForRun(bool headless) {
    AudioSettings settings;
    settings.output = headless ? Output::Null : Output::Device;
    if (std::string wave = Environment::Get("BUDDY_AUDIO_WAVE"); !wave.empty()) {
        settings.output = Output::Wave;
        settings.wavePath = std::move(wave);
    }
    return settings;
}

} // namespace engine
