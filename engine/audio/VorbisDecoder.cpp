/*
 * Decodes a whole Ogg Vorbis file into memory by draining a VorbisStream, sized up front from its
 * frame total.
 */
#include "engine/audio/VorbisDecoder.h"

#include <string>

#include "engine/audio/AudioError.h"
#include "engine/audio/VorbisStream.h"

namespace engine {

PcmData VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::string_view name) {
    VorbisStream stream(bytes, name);
    PcmData pcm;
    pcm.channels = stream.Channels();
    pcm.sampleRate = stream.SampleRate();
    pcm.bitsPerSample = 16;
    pcm.bytes.resize(size_t(stream.TotalFrames()) * stream.FrameBytes());
    // Read returns the bytes it wrote, so a file shorter than its stated total is cut to its real
    // length.
    pcm.bytes.resize(stream.Read(pcm.bytes));
    // What a file whose granule positions undercount holds beyond them.
    uint8_t block[8192];
    for (size_t got; (got = stream.Read(block)) > 0;) pcm.bytes.insert(pcm.bytes.end(), block, block + got);
    if (pcm.Frames() == 0) throw AudioError(std::string(name) + ": holds no sound");
    return pcm;
}

} // namespace engine
