/*
 * Turns sound bytes into clips and manages the OpenAL buffer behind each one. Bytes starting with
 * the Ogg mark keep their compressed form, and a short clip is decoded and uploaded by the first
 * Buffer() call; other formats are decoded and uploaded while loading. Each buffer is tied to the
 * serial of the device it was made on, so after a device change a short Ogg clip is decoded again
 * from its kept bytes.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/VorbisStream.h"
#include "engine/diag/Log.h"
#include "engine/content/RegularFile.h"

namespace engine {

std::string AudioClip::NameFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    // A dot in first place is no extension: ".ogg" stays whole, while "a.b.ogg" becomes "a.b".
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    RegularFile::Result file = RegularFile::Read(path);
    if (!file) throw AudioError(path + ": " + file.error);
    return FromFile(std::span(reinterpret_cast<const uint8_t*>(file.text.data()), file.text.size()), path);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::span<const uint8_t> bytes, const std::string& displayPath) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        auto clip = FromPcm(NameFromPath(displayPath), SoundDecoder::Decode(bytes, displayPath));
        clip->origin_ = displayPath;
        return clip;
    }
    const VorbisStream stream(bytes, displayPath);
    if (stream.TotalFrames() == 0) throw AudioError(displayPath + ": holds no sound");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = NameFromPath(displayPath);
    clip->origin_ = displayPath;
    clip->channels_ = stream.Channels();
    clip->frequency_ = stream.SampleRate();
    clip->frames_ = stream.TotalFrames();
    clip->length_ = static_cast<float>(double(clip->frames_) / clip->frequency_);
    // Strictly longer: at 44100 Hz, 352800 frames (8 s) are still buffered and 352801 are
    // streamed.
    clip->streamed_ = double(clip->frames_) > kStreamAfterSeconds * clip->frequency_;
    // Copied, because the span may view a buffer that ends with the caller, as in Load.
    clip->encoded_.assign(bytes.begin(), bytes.end());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const PcmData& pcm) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = pcm.channels;
    clip->frequency_ = pcm.sampleRate;
    clip->frames_ = pcm.Frames();
    clip->length_ = static_cast<float>(pcm.Seconds());
    // Without a ready device the samples are dropped; with no encoded bytes to decode later, such
    // a clip stays silent.
    if (AudioSystem::Instance().Device().Ready()) clip->Upload(pcm);
    return clip;
}

void AudioClip::Upload(const PcmData& pcm) const {
    ALenum format = 0;
    if (pcm.channels == 1) format = pcm.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    else format = pcm.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;

    // Clears any older error, so that the check below sees only this call's.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) throw AudioError(name_ + ": OpenAL has no room for another sound buffer");
    alBufferData(buffer, format, pcm.bytes.data(), static_cast<ALsizei>(pcm.bytes.size()), pcm.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        throw AudioError(name_ + ": OpenAL refused the samples (error " + std::to_string(error) + ")");
    }
    buffer_ = buffer;
    deviceSerial_ = AudioSystem::Instance().Device().Serial();
}

// The serial is compared because a buffer name means nothing on another device, where the same
// number may be a different buffer.
bool AudioClip::BufferLive() const {
    return buffer_ && AudioSystem::Running() && AudioSystem::Instance().Device().Serial() == deviceSerial_;
}

uint32_t AudioClip::Buffer() const {
    if (BufferLive()) return buffer_;
    buffer_ = 0;
    if (streamed_ || encoded_.empty() || damaged_ || !AudioSystem::Running() || !AudioSystem::Instance().Device().Ready())
        return 0;
    try {
        Upload(VorbisDecoder::Decode(encoded_, origin_));
    } catch (const AudioError& error) {
        // Remembered so that later calls neither decode again nor repeat the message; a failed
        // upload counts too.
        damaged_ = true;
        Log::Error(std::string(error.what()) + "; it is not played");
        return 0;
    }
    return buffer_;
}

// For a clip that is not streamed, asking may decode and upload it.
bool AudioClip::Playable() const {
    return streamed_ ? AudioSystem::Running() && AudioSystem::Instance().Device().Ready() : Buffer() != 0;
}

void AudioClip::Verify() const {
    if (!encoded_.empty()) VorbisDecoder::Decode(encoded_, origin_);
}

AudioClip::~AudioClip() {
    if (BufferLive()) {
        ALuint buffer = buffer_;
        alDeleteBuffers(1, &buffer);
    }
}

} // namespace engine
