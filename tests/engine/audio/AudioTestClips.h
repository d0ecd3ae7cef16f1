#pragma once
// Clips for the audio tests, made on the running audio system (the null output).
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavDecoder.h"
#include "engine/audio/WavBytes.h"

namespace audiotest {

// A mono 16-bit square wave of `seconds` at 44.1 kHz, `period` frames per cycle.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double seconds, int period = 20,
                                               int channels = 1) {
    WavShape shape;
    shape.channels = channels;
    shape.frames = int(seconds * 44100);
    return engine::AudioClip::FromPcm(name, engine::WavDecoder::Decode(MakeWav(shape, period), name));
}

} // namespace audiotest
