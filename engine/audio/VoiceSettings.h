#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/math/Vec2.h"

namespace engine {

// Everything a voice starts with; each can be changed while it plays.
struct VoiceSettings {
    float volume = 1;           // 0..1
    float pitch = 1;            // playback speed factor, >= 0
    bool loop = false;
    float time = 0;             // start position in seconds
    float spatialBlend = 0;     // 0 plain stereo .. 1 fully placed at `position`
    Vec2 position{};            // world position, used by the spatial blend
    AudioMixer::GroupId group = AudioMixer::kMaster;
    float lowPassCutoff = 0;    // Hz; 0 = no filter of its own (its group may still have one)
};

} // namespace engine
