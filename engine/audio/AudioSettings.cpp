/*
 * Chooses a run's audio output from the headless flag and the environment.
 */
#include "engine/audio/AudioSettings.h"

#include <cstdlib>

namespace engine {

AudioSettings AudioSettings::ForRun(bool headless) {
    AudioSettings settings;
    settings.output = headless ? Output::Null : Output::Device;
    // A variable that is set but empty counts as unset.
    if (const char* wave = std::getenv("BUDDY_AUDIO_WAVE"); wave && *wave) {
        settings.output = Output::Wave;
        settings.wavePath = wave;
    }
    return settings;
}

} // namespace engine
