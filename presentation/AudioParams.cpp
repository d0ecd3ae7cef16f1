/*
 * Settles a sound's pitch as a single number when the Pitch object is built, so an object that is
 * reused keeps the value it drew, while Repetition only stores its limit and key suffix.
 */
#include "presentation/AudioParams.h"

#include <utility>

#include "engine/random/Random.h"

AudioParams::Pitch::Pitch(float exact) : pitch(exact) {}

AudioParams::Pitch::Pitch(float minRandom, float maxRandom) : pitch(engine::Random::Range(minRandom, maxRandom)) {}

// Large, for example, draws one value between 0.5 and 1.5.
AudioParams::Pitch::Pitch(Variation randomVariation) {
    float min = 1, max = 1;
    Range(randomVariation, min, max);
    pitch = engine::Random::Range(min, max);
}

void AudioParams::Pitch::Range(Variation variation, float& min, float& max) {
    switch (variation) {
    case Variation::Small: min = 0.9f; max = 1.1f; return;
    case Variation::Medium: min = 0.75f; max = 1.25f; return;
    case Variation::Large: min = 0.5f; max = 1.5f; return;
    case Variation::VerySmall: min = 0.95f; max = 1.05f; return;
    }
    // Reached only by a value outside the enum; equal bounds of 1 keep the pitch normal.
    min = max = 1;
}

AudioParams::Repetition::Repetition(float minRepetitionFrequency, std::string entryId)
    : minRepetitionFrequency(minRepetitionFrequency), entryId(std::move(entryId)) {}
