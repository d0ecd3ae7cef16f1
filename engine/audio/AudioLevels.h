#pragma once

namespace engine {

// Levels at or below this are silence, as on a mixing desk's fader.
constexpr float kSilentDecibels = -80.0f;

// 10^(dB/20); kSilentDecibels and below give exactly 0.
float DecibelsToGain(float decibels);

// OpenAL's low-pass is a shelf: it sets the gain at 5 kHz (AL_LOWPASS_GAINHF) rather than a
// cutoff. We pick the gain that a 12 dB/octave low-pass at `cutoffHz` has at 5 kHz,
// 1 / sqrt(1 + (5000 / cutoff)^4): 300 Hz gives about 0.0036 (clearly muffled), 5 kHz 0.71,
// 20 kHz and above (or 0 and below, "no filter") 1.
float LowPassGainHF(float cutoffHz);

} // namespace engine
