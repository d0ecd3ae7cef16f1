#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundDecoder.h"

namespace engine {

std::string AudioClip::NameFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    return FromPcm(NameFromPath(path), SoundDecoder::DecodeFile(path));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::span<const uint8_t> bytes, const std::string& displayPath) {
    return FromPcm(NameFromPath(displayPath), SoundDecoder::Decode(bytes, displayPath));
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

AudioClip::~AudioClip() {
    if (Buffer() != 0) {
        ALuint buffer = buffer_;
        alDeleteBuffers(1, &buffer);
    }
}

} // namespace engine
