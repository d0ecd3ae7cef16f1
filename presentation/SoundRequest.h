#pragma once
#include <optional>

#include "presentation/AudioParams.h"

// What one sound effect asks for beyond its id. Every field has its default, so a caller names
// only what it changes: `PlaySound2D("munch", {.volume = 0.6f, .randomization = ...})`. An empty
// optional leaves that aspect of the sound alone.
struct SoundRequest {
    float volume = 1;
    // A fraction of the clip's length.
    float skipToTime = 0;
    std::optional<AudioParams::Pitch> pitch = std::nullopt;
    std::optional<AudioParams::Repetition> repetition = std::nullopt;
    std::optional<AudioParams::Randomization> randomization = std::nullopt;
    std::optional<AudioParams::Distortion> distortion = std::nullopt;
    bool looping = false;
};
