#pragma once
#include <string>

namespace engine {

// How the audio output is opened.
struct AudioSettings {
    enum class Output {
        Device, // the system's default sound device; falls back to Null when there is none
        Null,   // mixed in step with the frame loop and thrown away (headless runs, tests)
        Wave,   // mixed like Null and written to `wavePath` as a 16-bit stereo WAV file
    };

    Output output = Output::Null;
    std::string wavePath;
    int sampleRate = 44100;
    // OpenAL sources kept ready in the pool; more simultaneous sounds steal the oldest.
    int voices = 64;

    // A window run opens the sound device, a headless run the null output. BUDDY_AUDIO_WAVE=FILE
    // in the environment records either run to FILE instead, for listening afterwards.
    static AudioSettings ForRun(bool headless);
};

} // namespace engine
