/*
 * Plain conversions, with no state, from decibels and hertz to the linear gains used for playback.
 */
#include "engine/audio/AudioLevels.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kShelfReferenceHz = 5000.0f;
constexpr float kNoFilterAboveHz = 20000.0f;
} // namespace

float DecibelsToGain(float decibels) {
    // The negated test also sends NaN to silence, which a plain <= would let through.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float LowPassGainHF(float cutoffHz) {
    if (!(cutoffHz > 0.0f) || cutoffHz >= kNoFilterAboveHz) return 1.0f;
    const float ratio = kShelfReferenceHz / cutoffHz;
    return std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio * ratio * ratio), 0.0f, 1.0f);
}

} // namespace engine
