#include "engine/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "engine/audio/AudioError.h"

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view name, const std::string& what) {
    throw AudioError(std::string(name) + ": " + what);
}

// The file's bytes as vorbisfile reads them.
struct Reader {
    std::span<const uint8_t> file;
    size_t pos = 0;
};

size_t ReadBytes(void* into, size_t size, size_t count, void* source) {
    auto* reader = static_cast<Reader*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, reader->file.size() - reader->pos);
    if (n > 0) std::memcpy(into, reader->file.data() + reader->pos, n);
    reader->pos += n;
    return size ? n / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->file.size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(reader->pos);
    else if (whence == SEEK_END) to += size;
    if (to < 0 || to > size) return -1;
    reader->pos = static_cast<size_t>(to);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->pos); }

std::string OpenError(int code) {
    switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EVERSION: return "a Vorbis version this game cannot read";
    case OV_EBADHEADER: return "its Vorbis headers are damaged";
    case OV_EREAD: return "it cannot be read";
    default: return "it is not a readable Ogg Vorbis file (error " + std::to_string(code) + ")";
    }
}

// Closes the decoder however the decoding ends.
struct File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

} // namespace

PcmData VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::string_view name) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) Fail(name, "not an Ogg file (no OggS header)");
    Reader reader{bytes};
    File file;
    const ov_callbacks callbacks{ReadBytes, Seek, nullptr, Tell};
    if (const int opened = ov_open_callbacks(&reader, &file.vf, nullptr, 0, callbacks); opened < 0) {
        Fail(name, OpenError(opened));
    }
    file.open = true;
    if (ov_streams(&file.vf) != 1) Fail(name, "holds " + std::to_string(ov_streams(&file.vf)) + " chained streams; use one");
    const vorbis_info* info = ov_info(&file.vf, 0);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        Fail(name, std::to_string(info ? info->channels : 0) + " channels are not supported; use mono or stereo");
    }
    PcmData pcm;
    pcm.channels = info->channels;
    pcm.sampleRate = static_cast<int>(info->rate);
    pcm.bitsPerSample = 16;
    if (const ogg_int64_t frames = ov_pcm_total(&file.vf, -1); frames > 0) {
        pcm.bytes.reserve(static_cast<size_t>(frames) * pcm.FrameBytes());
    }
    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    char block[8192];
    int section = 0;
    for (;;) {
        const long got = ov_read(&file.vf, block, sizeof block, kBigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) Fail(name, "a page is missing or damaged near byte " + std::to_string(reader.pos));
        if (got < 0) Fail(name, "damaged audio data near byte " + std::to_string(reader.pos));
        pcm.bytes.insert(pcm.bytes.end(), block, block + got);
    }
    if (pcm.Frames() == 0) Fail(name, "holds no sound");
    return pcm;
}

} // namespace engine
