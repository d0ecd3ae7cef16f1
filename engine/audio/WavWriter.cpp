/*
 * Writes a 44-byte WAV header followed by 16-bit little-endian samples, and keeps the header's two
 * size fields in step with what has been written. Open lays down the header, Write appends frames
 * and adds them to a running count, and PatchSizes turns that count into sizes. Write and Close do
 * nothing while no file is open.
 */
#include "engine/audio/WavWriter.h"

#include "engine/content/RegularFile.h"

#include <bit>
#include <vector>

namespace engine {
namespace {

void Put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

} // namespace

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
    Close();
    std::string error;
    file_ = RegularFile::OpenOutput(path, false, error);
    if (!file_) return false;
    channels_ = channels;
    frames_ = 0;
    uint8_t header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(header + 16, 16);
    Put16(header + 20, 1);
    Put16(header + 22, uint32_t(channels));
    Put32(header + 24, uint32_t(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(header + 28, uint32_t(sampleRate * channels * 2));
    Put16(header + 32, uint32_t(channels * 2));
    Put16(header + 34, 16);
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    std::fwrite(header, 1, sizeof header, file_);
    PatchSizes();
    return true;
}

void WavWriter::Write(const int16_t* interleaved, size_t frames) {
    if (!file_ || frames == 0) return;
    const size_t count = frames * size_t(channels_);
    if constexpr (std::endian::native == std::endian::little) {
        std::fwrite(interleaved, sizeof(int16_t), count, file_);
    } else {
        std::vector<uint8_t> bytes(count * 2);
        for (size_t i = 0; i < count; ++i) Put16(&bytes[i * 2], uint16_t(interleaved[i]));
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
    }
    frames_ += frames;
    PatchSizes();
}

// Needs an open file. 1000 stereo frames make 4000 bytes of data, so byte 40 gets 4000 and byte 4
// gets 4036: the 36 header bytes after the first size field count too.
void WavWriter::PatchSizes() {
    const uint64_t dataBytes = frames_ * uint64_t(channels_) * 2;
    const uint32_t data32 = dataBytes > 0xFFFFFFF0u ? 0xFFFFFFF0u : uint32_t(dataBytes);
    uint8_t size[4];
    std::fseek(file_, 4, SEEK_SET);
    Put32(size, data32 + 36);
    std::fwrite(size, 1, 4, file_);
    std::fseek(file_, 40, SEEK_SET);
    Put32(size, data32);
    std::fwrite(size, 1, 4, file_);
    // Back to the end, or the next Write would overwrite the samples from byte 44 on.
    std::fseek(file_, 0, SEEK_END);
    std::fflush(file_);
}

void WavWriter::Close() {
    if (!file_) return;
    PatchSizes();
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace engine
