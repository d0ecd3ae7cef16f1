/*
 * Builds WAV files byte by byte, so that decoder tests can ask for a valid file or one with a
 * chosen defect. A WavShape describes the file; MakeWav makes the samples and the fmt chunk first,
 * puts the chunks in the asked order and wraps them in a RIFF header. The Put helpers append to a
 * byte vector and fix the byte order whatever the host uses.
 */
#pragma once
// Builds small WAV files in memory for the audio tests.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// WAV numbers are little-endian, so the low byte goes first. Bits above the lower 16 are dropped.
inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Low half first: 44100 is 0xAC44 and becomes 44 AC 00 00.
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Reads exactly four characters, which is why "fmt " carries a trailing space.
inline void PutId(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

// The defaults give a valid file of 100 mono 16-bit frames; a test changes just the fields it is
// about.
struct WavShape {
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    int frames = 100;
    uint16_t formatTag = 1;
    int blockAlign = -1; // -1: the right one
    bool extraChunkBefore = false; // an odd-sized LIST chunk before fmt, to test padding
    bool dataBeforeFmt = false;
    bool omitData = false;
    int dataSizeLie = 0; // bytes announced beyond those present
};

// Samples: a square wave of `period` frames at about half scale, same on every channel.
inline std::vector<uint8_t> MakeWav(const WavShape& shape, int period = 20) {
    const int bytesPerSample = shape.bits / 8;
    std::vector<uint8_t> samples;
    for (int f = 0; f < shape.frames; ++f) {
        // With period 20, frames 0 to 9 are high and 10 to 19 low, so a file starts on the high
        // half.
        const bool high = (f % period) < period / 2;
        for (int c = 0; c < shape.channels; ++c) {
            // 8-bit WAV samples are unsigned around 128, so 192 and 64 lie evenly about the
            // middle. 16-bit samples are signed, and other depths get zero bytes of the right
            // length.
            if (shape.bits == 8) samples.push_back(high ? 192 : 64);
            else if (shape.bits == 16) Put16(samples, uint16_t(int16_t(high ? 16000 : -16000)));
            else for (int b = 0; b < bytesPerSample; ++b) samples.push_back(0);
        }
    }
    std::vector<uint8_t> fmt;
    Put16(fmt, shape.formatTag);
    Put16(fmt, uint32_t(shape.channels));
    Put32(fmt, uint32_t(shape.rate));
    // Stereo at 16 bits gives 2 * 2 = 4. A forced value is written as it is, and the byte rate
    // follows it.
    const int align = shape.blockAlign >= 0 ? shape.blockAlign : shape.channels * bytesPerSample;
    Put32(fmt, uint32_t(shape.rate * align));
    Put16(fmt, uint32_t(align));
    Put16(fmt, uint32_t(shape.bits));
    // The extensible form adds a length field of 22 and then that many bytes: 2 + 4 + 2 + 14.
    if (shape.formatTag == 0xFFFE) {
        Put16(fmt, 22);
        Put16(fmt, uint32_t(shape.bits));
        Put32(fmt, shape.channels == 1 ? 4 : 3);
        Put16(fmt, 1); // sub-format: PCM
        const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), rest, rest + 14);
    }

    std::vector<uint8_t> body;
    PutId(body, "WAVE");
    auto putFmt = [&] {
        PutId(body, "fmt ");
        Put32(body, uint32_t(fmt.size()));
        body.insert(body.end(), fmt.begin(), fmt.end());
    };
    auto putData = [&] {
        if (shape.omitData) return;
        PutId(body, "data");
        Put32(body, uint32_t(samples.size() + shape.dataSizeLie));
        body.insert(body.end(), samples.begin(), samples.end());
    };
    if (shape.extraChunkBefore) {
        PutId(body, "LIST");
        // The size says 3 and does not count the pad byte. A reader that fails to skip the pad
        // looks for the next chunk one byte too early.
        Put32(body, 3);
        body.push_back('a');
        body.push_back('b');
        body.push_back('c');
        body.push_back(0); // pad byte
    }
    if (shape.dataBeforeFmt) {
        putData();
        putFmt();
    } else {
        putFmt();
        putData();
    }
    std::vector<uint8_t> file;
    PutId(file, "RIFF");
    // The RIFF size leaves out its own eight header bytes. The default shape gives 4 + 24 + 208 =
    // 236 in a file of 244 bytes.
    Put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace audiotest
