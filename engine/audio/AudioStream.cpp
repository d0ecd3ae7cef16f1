/*
 * Plays a compressed clip through a small ring of OpenAL buffers. Start opens a decoder and hands
 * over to Seek, which empties the source and fills the buffers; Refill then has to be called
 * regularly to swap played buffers for fresh ones. The list in queued_ mirrors the source's own
 * queue in order, and Position depends on that to turn the source's offset into a clip frame.
 */
#include "engine/audio/AudioStream.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/VorbisStream.h"
#include "engine/diag/Log.h"

namespace engine {
namespace {

ALint State(uint32_t source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

AudioStream::AudioStream() = default;

// OpenAL refuses to delete a buffer still attached to a source, so Stop detaches them first.
AudioStream::~AudioStream() {
    Stop();
    if (buffers_[0]) alDeleteBuffers(kBuffers, buffers_.data());
}

bool AudioStream::Start(uint32_t source, std::shared_ptr<const AudioClip> clip, double seconds, bool loop) {
    Stop();
    if (!clip || !clip->Streamed()) return false;
    if (!buffers_[0]) {
        // Clears any older error, so the check below judges alGenBuffers alone.
        alGetError();
        alGenBuffers(kBuffers, buffers_.data());
        if (alGetError() != AL_NO_ERROR) {
            buffers_.fill(0);
            Log::Error(clip->Origin() + ": OpenAL has no room for the buffers to play it from");
            return false;
        }
    }
    try {
        // A throw here leaves clip_ unset, so the stream stays inactive.
        decoder_ = std::make_unique<VorbisStream>(clip->Encoded(), clip->Origin());
    } catch (const AudioError& error) {
        Log::Error(std::string(error.what()) + "; it is not played");
        return false;
    }
    source_ = source;
    clip_ = std::move(clip);
    loop_ = loop;
    // Whole frames only: at 44100 Hz stereo, 11025 frames of 4 bytes make 44100 bytes.
    block_.resize(size_t(kBufferSeconds * decoder_->SampleRate()) * decoder_->FrameBytes());
    queued_.reserve(kBuffers);
    free_.reserve(kBuffers);
    Seek(seconds);
    return !queued_.empty();
}

void AudioStream::Seek(double seconds) {
    if (!clip_) return;
    const double last = double(clip_->Samples() ? clip_->Samples() - 1 : 0);
    // Read before the stop below, which would overwrite it.
    const ALint state = State(source_);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
    free_.assign(buffers_.begin(), buffers_.end());
    ended_ = false;
    // Clamped to the last frame: 2 seconds into a clip of 44100 frames at 44100 Hz gives frame
    // 44099.
    nextFrame_ = uint64_t(std::clamp(seconds * clip_->Frequency(), 0.0, last));
    try {
        decoder_->Seek(nextFrame_);
    } catch (const AudioError& error) {
        Fail(error.what());
    }
    QueueFree();
    if (queued_.empty()) return;
    if (state == AL_PLAYING || state == AL_PAUSED) alSourcePlay(source_);
    // A source can only be paused while playing, hence the play just before.
    if (state == AL_PAUSED) alSourcePause(source_);
}

bool AudioStream::Fill(uint32_t buffer) {
    if (ended_) return false;
    size_t got = 0;
    try {
        got = decoder_->Read(block_);
        // A block ends short at the clip's end, so the rewind comes on the next call, when nothing
        // is left. The nextFrame_ test keeps a clip that yields nothing from frame 0 from being
        // rewound again.
        if (got == 0 && loop_ && nextFrame_ > 0) {
            decoder_->Seek(0);
            nextFrame_ = 0;
            got = decoder_->Read(block_);
        }
    } catch (const AudioError& error) {
        Fail(error.what());
        return false;
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    const int channels = decoder_->Channels();
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, block_.data(), ALsizei(got),
                 decoder_->SampleRate());
    const uint64_t frames = got / decoder_->FrameBytes();
    queued_.push_back({buffer, nextFrame_, frames});
    nextFrame_ += frames;
    return true;
}

void AudioStream::QueueFree() {
    while (!free_.empty()) {
        ALuint buffer = free_.back();
        // The buffer leaves free_ only once filled, so at the end of the clip it stays there for a
        // later Seek.
        if (!Fill(buffer)) return;
        free_.pop_back();
        alSourceQueueBuffers(source_, 1, &buffer);
    }
}

void AudioStream::Refill() {
    if (!clip_) return;
    ALint played = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0 && !queued_.empty(); --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // OpenAL gives buffers back oldest first, so the front entry is the one just unqueued.
        queued_.erase(queued_.begin());
        free_.push_back(buffer);
    }
    QueueFree();
    // Refilled too late (the game stalled): it goes on where it ran dry.
    if (!queued_.empty() && State(source_) == AL_STOPPED) alSourcePlay(source_);
}

void AudioStream::Stop() {
    if (clip_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    queued_.clear();
    free_.clear();
    decoder_.reset();
    clip_.reset();
    ended_ = false;
}

// A stopped source alone is not enough, since it may only have run dry before a refill.
bool AudioStream::Finished() const { return !clip_ || (ended_ && State(source_) == AL_STOPPED); }

// The offset counts from the start of the queue, so whole buffers are subtracted until it falls
// inside one. With a looping clip of 50000 frames and a queue of 5900 frames from 44100, then
// 11025 from 0, offset 6000 gives frame 100.
uint64_t AudioStream::Position() const {
    if (!clip_ || queued_.empty()) return 0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    uint64_t left = uint64_t(std::max(0, offset));
    for (const Queued& queued : queued_) {
        if (left < queued.frames) return queued.firstFrame + left;
        left -= queued.frames;
    }
    return queued_.back().firstFrame + queued_.back().frames;
}

// Setting ended_ only halts refilling; buffers already queued still play out.
void AudioStream::Fail(const char* what) {
    Log::Error(std::string(what) + "; the sound stops there");
    ended_ = true;
}

} // namespace engine
