#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/VorbisStream.h"
#include "engine/content/RegularFile.h"

namespace engine {

std::string AudioClip::NameFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    RegularFile::Result file = RegularFile::Read(path);
    if (!file) throw AudioError(path + ": " + file.error);
    return FromFile(std::span(reinterpret_cast<const uint8_t*>(file.text.data()), file.text.size()), path);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::span<const uint8_t> bytes, const std::string& displayPath) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        const VorbisStream stream(bytes, displayPath);
        if (double(stream.TotalFrames()) > kStreamAfterSeconds * stream.SampleRate()) {
            std::shared_ptr<AudioClip> clip(new AudioClip());
            clip->name_ = NameFromPath(displayPath);
            clip->origin_ = displayPath;
            clip->channels_ = stream.Channels();
            clip->frequency_ = stream.SampleRate();
            clip->frames_ = stream.TotalFrames();
            clip->length_ = static_cast<float>(double(clip->frames_) / clip->frequency_);
            clip->encoded_.assign(bytes.begin(), bytes.end());
            return clip;
        }
    }
    auto clip = FromPcm(NameFromPath(displayPath), SoundDecoder::Decode(bytes, displayPath));
    clip->origin_ = displayPath;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const PcmData& pcm) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = pcm.channels;
    clip->frequency_ = pcm.sampleRate;
    clip->frames_ = pcm.Frames();
    clip->length_ = static_cast<float>(pcm.Seconds());

    AudioDevice& device = AudioSystem::Instance().Device();
    if (!device.Ready()) return clip;
    ALenum format = 0;
    if (pcm.channels == 1) format = pcm.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    else format = pcm.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) throw AudioError(clip->name_ + ": OpenAL has no room for another sound buffer");
    alBufferData(buffer, format, pcm.bytes.data(), static_cast<ALsizei>(pcm.bytes.size()), pcm.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        throw AudioError(clip->name_ + ": OpenAL refused the samples (error " + std::to_string(error) + ")");
    }
    clip->buffer_ = buffer;
    clip->deviceSerial_ = device.Serial();
    return clip;
}

uint32_t AudioClip::Buffer() const {
    if (!buffer_ || !AudioSystem::Running() || AudioSystem::Instance().Device().Serial() != deviceSerial_) return 0;
    return buffer_;
}

bool AudioClip::Playable() const {
    return Streamed() ? AudioSystem::Running() && AudioSystem::Instance().Device().Ready() : Buffer() != 0;
}

AudioClip::~AudioClip() {
    if (Buffer() != 0) {
        ALuint buffer = buffer_;
        alDeleteBuffers(1, &buffer);
    }
}

} // namespace engine
