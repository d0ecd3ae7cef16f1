/*
 * Turns the bytes of a RIFF/WAVE file into PCM samples in the host's byte order. Decode walks the
 * chunks in file order, hands the fmt chunk to ReadFormat, which checks that its fields are
 * supported and agree with each other, and stops at the first data chunk, whose bytes it copies
 * out. The fmt chunk must come before the data, and whatever follows the data is not looked at.
 * The first fault found throws through Fail, so no partial result is returned.
 */
#include "engine/audio/WavDecoder.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioError.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
    // 24 would reach the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

[[noreturn]] void Fail(std::string_view name, const std::string& what) {
    throw AudioError(std::string(name) + ": " + what);
}

std::string ChunkId(const uint8_t* p) {
    std::string id;
    // A damaged id may hold any byte; those outside printable ASCII become '?' so that the message
    // stays readable.
    for (int i = 0; i < 4; ++i) id += (p[i] >= 0x20 && p[i] < 0x7f) ? char(p[i]) : '?';
    return id;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// `p` is the chunk's body and `size` its announced length, which the caller has already checked
// against the file; `offset` is where the chunk's header starts and serves the messages alone.
Format ReadFormat(const uint8_t* p, uint32_t size, size_t offset, std::string_view name) {
    if (size < 16) Fail(name, "fmt chunk at byte " + std::to_string(offset) + " is too short");
    Format f;
    f.tag = U16(p);
    f.channels = U16(p + 2);
    f.sampleRate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) Fail(name, "extensible fmt chunk at byte " + std::to_string(offset) + " is too short");
        f.tag = U16(p + 24);
    }
    if (f.tag != kFormatPcm) {
        Fail(name, "unsupported WAV encoding (format tag " + std::to_string(f.tag) +
                       "); only integer PCM is supported");
    }
    if (f.channels != 1 && f.channels != 2) {
        Fail(name, std::to_string(f.channels) + " channels are not supported; use mono or stereo");
    }
    if (f.bits != 8 && f.bits != 16) {
        Fail(name, std::to_string(f.bits) + "-bit samples are not supported; use 8 or 16 bit");
    }
    if (f.sampleRate == 0 || f.sampleRate > 768000) {
        Fail(name, "implausible sample rate " + std::to_string(f.sampleRate));
    }
    // Channels and bits have been checked by now, so the division is exact: 16-bit stereo gives 2
    // * 16 / 8 = 4 bytes. Frames with padding in them would be misread as packed samples.
    if (f.blockAlign != f.channels * f.bits / 8) {
        Fail(name, "block size " + std::to_string(f.blockAlign) + " does not match " +
                       std::to_string(f.channels) + " channel(s) of " + std::to_string(f.bits) + " bit");
    }
    return f;
}

} // namespace

PcmData WavDecoder::Decode(std::span<const uint8_t> file, std::string_view name) {
    const uint8_t* data = file.data();
    const size_t size = file.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        Fail(name, "not a WAV file (no RIFF/WAVE header)");
    }

    std::optional<Format> format;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t dataAt = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const uint32_t chunkSize = U32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition keeps body at or below size, so this subtraction cannot wrap; the sum
        // body + chunkSize could, where size_t has 32 bits.
        if (chunkSize > size - body) {
            Fail(name, "chunk '" + ChunkId(chunk) + "' at byte " + std::to_string(pos) +
                           " runs past the end of the file (" + std::to_string(chunkSize) + " bytes announced, " +
                           std::to_string(size - body) + " present)");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format = ReadFormat(data + body, chunkSize, pos, name);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) Fail(name, "data chunk at byte " + std::to_string(pos) + " comes before the fmt chunk");
            samples = data + body;
            sampleBytes = chunkSize;
            dataAt = pos;
            break;
        }
        // Chunks are padded to an even length.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!format) Fail(name, "no fmt chunk");
    if (!samples) Fail(name, "no data chunk");

    PcmData pcm;
    pcm.channels = format->channels;
    // ReadFormat has limited the rate to 768000, so the cast to int keeps its value.
    pcm.sampleRate = static_cast<int>(format->sampleRate);
    pcm.bitsPerSample = format->bits;
    // Zero would pass the whole-frame test below, so an empty data chunk is refused here.
    if (sampleBytes == 0) Fail(name, "the data chunk at byte " + std::to_string(dataAt) + " holds no samples");
    // A cut-off frame means the file was cut or written wrong: it is refused, not guessed at.
    if (sampleBytes % pcm.FrameBytes() != 0)
        Fail(name, "the data chunk at byte " + std::to_string(dataAt) + " holds " + std::to_string(sampleBytes) +
                       " bytes, not a whole number of " + std::to_string(pcm.FrameBytes()) + "-byte frames");
    pcm.bytes.assign(samples, samples + sampleBytes);
    if constexpr (std::endian::native == std::endian::big) {
        // WAV is little-endian; OpenAL wants the host's order.
        if (pcm.bitsPerSample == 16) {
            for (size_t i = 0; i + 1 < pcm.bytes.size(); i += 2) std::swap(pcm.bytes[i], pcm.bytes[i + 1]);
        }
    }
    return pcm;
}

} // namespace engine
