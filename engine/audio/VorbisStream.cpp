/*
 * Wraps vorbisfile around a block of memory: the callbacks serve the library from a span, and the
 * constructor, Read and Seek turn its error codes into an AudioError that starts with the stream's
 * name. The bytes are not copied, so they must outlive the stream. Only a single logical stream in
 * mono or stereo is accepted, which lets one channel count and rate hold for the whole file.
 */
#include "engine/audio/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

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

// Follows fread: copies what is left when less than asked remains, and returns whole items, 0 at
// the end.
size_t ReadBytes(void* into, size_t size, size_t count, void* source) {
    auto* reader = static_cast<Reader*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, reader->file.size() - reader->pos);
    if (n > 0) std::memcpy(into, reader->file.data() + reader->pos, n);
    reader->pos += n;
    return size ? n / size : 0;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->file.size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(reader->pos);
    else if (whence == SEEK_END) to += size;
    // Refusing positions outside the file keeps pos at or below the size, which the subtraction in
    // ReadBytes relies on to not wrap around. The old position stays on failure.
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

} // namespace

// Lives on the heap, so the Reader address handed to vorbisfile stays valid for as long as the
// library uses it.
struct VorbisStream::State {
    Reader reader;
    OggVorbis_File vf{};
    bool open = false;
    ~State() {
        // Only an opened file is cleared here; a failed ov_open_callbacks does its own cleanup.
        if (open) ov_clear(&vf);
    }
};

VorbisStream::VorbisStream(std::span<const uint8_t> bytes, std::string_view name)
    : state_(std::make_unique<State>()), name_(name) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) Fail(name, "not an Ogg file (no OggS header)");
    state_->reader.file = bytes;
    // There is no close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, Tell};
    if (const int opened = ov_open_callbacks(&state_->reader, &state_->vf, nullptr, 0, callbacks); opened < 0) {
        Fail(name, OpenError(opened));
    }
    state_->open = true;
    OggVorbis_File* vf = &state_->vf;
    if (ov_streams(vf) != 1) Fail(name, "holds " + std::to_string(ov_streams(vf)) + " chained streams; use one");
    const vorbis_info* info = ov_info(vf, 0);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        Fail(name, std::to_string(info ? info->channels : 0) + " channels are not supported; use mono or stereo");
    }
    channels_ = info->channels;
    sampleRate_ = static_cast<int>(info->rate);
    if (const ogg_int64_t frames = ov_pcm_total(vf, -1); frames > 0) totalFrames_ = uint64_t(frames);
}

VorbisStream::~VorbisStream() = default;

// Fills as many whole frames as fit and returns the bytes written, less than that only at the end
// of the sound. For stereo a span of 10 bytes is cut to 8, two frames of 4.
size_t VorbisStream::Read(std::span<uint8_t> into) {
    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    const size_t whole = into.size() / FrameBytes() * FrameBytes();
    size_t got = 0;
    int section = 0;
    while (got < whole) {
        // One ov_read may give far less than asked, hence the loop. The arguments 2 and 1 ask for
        // 16-bit signed samples.
        const long n = ov_read(&state_->vf, reinterpret_cast<char*>(into.data() + got), int(std::min<size_t>(whole - got, 1 << 16)),
                               kBigEndian, 2, 1, &section);
        if (n == 0) break;
        // vorbisfile could carry on after a hole, but the lost samples would shift all later frame
        // counts, so it is treated as an error.
        if (n == OV_HOLE) Fail(name_, "a page is missing or damaged near byte " + std::to_string(state_->reader.pos));
        if (n < 0) Fail(name_, "damaged audio data near byte " + std::to_string(state_->reader.pos));
        got += size_t(n);
    }
    return got;
}

// The next Read starts exactly at this frame, as ov_pcm_seek is accurate to the sample.
void VorbisStream::Seek(uint64_t frame) {
    if (const int result = ov_pcm_seek(&state_->vf, ogg_int64_t(frame)); result != 0) {
        Fail(name_, "cannot seek to frame " + std::to_string(frame) + " (error " + std::to_string(result) + ")");
    }
}

} // namespace engine
