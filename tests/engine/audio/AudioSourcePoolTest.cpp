/*
 * Exercises the voice pool of a running audio system on the null output. The fixture starts a
 * system with eight voices; a test plays clips through the pool, moves playback on by stepping
 * Update, and reads state back through the handles Play returned. A handle can outlive its sound,
 * so many checks compare what a live handle and a stale one report. The placement test at the end
 * needs no audio system, as it feeds plain numbers to a static function.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"

using namespace engine;
using audiotest::Tone;

namespace {

class AudioPool : public testing::Test {
protected:
    void SetUp() override {
        AudioSettings settings;
        settings.output = AudioSettings::Output::Null;
        settings.voices = 8;
        system_ = &AudioSystem::Start(settings);
        // Made after Start because a clip's buffer belongs to the running system: after a restart
        // the buffer of an old clip reads 0, as a later test checks.
        clip_ = Tone("beep", 2.0);
    }
    void TearDown() override { AudioSystem::Shutdown(); }
    AudioSourcePool& Pool() { return system_->Voices(); }
    // The last step is cut to what remains, so the steps add up to the requested time: 0.1 s is
    // six full steps. The 1e-9 slack keeps rounding in t from adding a sliver of a step at the
    // end.
    void Advance(double seconds) {
        // In frame-sized steps, as the frame loop does.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) system_->Update(std::min(1.0 / 60, seconds - t));
    }

    // Not owned. A test that starts the system again must fetch this pointer anew before it uses
    // Pool().
    AudioSystem* system_ = nullptr;
    std::shared_ptr<AudioClip> clip_;
};

} // namespace

TEST_F(AudioPool, ManyPlaysReuseTheSameSourcesAndOldHandlesReadStopped) {
    ASSERT_EQ(Pool().Capacity(), 8);
    std::vector<VoiceHandle> handles;
    std::set<uint32_t> sources;
    // Eight plays fill the pool and each of the other 42 takes over a voice, which gives the 42
    // steals and leaves handles 42 to 49 as the live ones.
    for (int i = 0; i < 50; ++i) {
        handles.push_back(Pool().Play(clip_, {}));
        ASSERT_TRUE(handles.back());
        sources.insert(Pool().SourceId(handles.back()));
    }
    EXPECT_EQ(sources.size(), 8u);
    EXPECT_EQ(Pool().ActiveCount(), 8);
    EXPECT_EQ(Pool().Steals(), 42u);
    // The last eight own their voices; every earlier handle was taken over.
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Pool().IsPlaying(handles[i]), i >= 42);
        EXPECT_EQ(Pool().Owns(handles[i]), i >= 42);
    }
    // A stale handle cannot touch the voice's new sound.
    Pool().Stop(handles[0]);
    Pool().SetVolume(handles[0], 0.0f);
    // The surviving voices must still play at volume 1: handle 0 once named one of these sources,
    // so a Stop or SetVolume that went by source alone would show here.
    for (int i = 42; i < 50; ++i) {
        EXPECT_TRUE(Pool().IsPlaying(handles[i]));
        EXPECT_FLOAT_EQ(Pool().Volume(handles[i]), 1.0f);
    }
    // Reading through a stale handle gives 0, not the time of the sound that now has the voice.
    EXPECT_EQ(Pool().Time(handles[0]), 0.0f);
}

TEST_F(AudioPool, LoopsAreTakenOverLast) {
    VoiceSettings looping;
    looping.loop = true;
    const VoiceHandle music = Pool().Play(clip_, looping);
    // Seven of these plays fill the free voices and thirteen have to take one over. The loop is
    // the oldest sound, so a choice by age alone would have ended it first.
    for (int i = 0; i < 20; ++i) Pool().Play(clip_, {});
    EXPECT_TRUE(Pool().IsPlaying(music));
}

TEST_F(AudioPool, FinishedVoicesAreFreedAndStoppedOnesGiveBackTheirVoice) {
    auto shortClip = Tone("tick", 0.1);
    const VoiceHandle a = Pool().Play(shortClip, {});
    const VoiceHandle b = Pool().Play(clip_, {});
    EXPECT_EQ(Pool().ActiveCount(), 2);
    // 0.2 s is past the end of the 0.1 s clip but well inside the 2 s one, so a is freed by the
    // updates while b plays on.
    Advance(0.2);
    EXPECT_FALSE(Pool().IsPlaying(a));
    EXPECT_FALSE(Pool().Owns(a));
    EXPECT_TRUE(Pool().IsPlaying(b));
    EXPECT_EQ(Pool().ActiveCount(), 1);

    Pool().Stop(b);
    EXPECT_FALSE(Pool().IsPlaying(b));
    EXPECT_EQ(Pool().ActiveCount(), 0);
    // Nothing was taken over: every voice came back by itself.
    for (int i = 0; i < 16; ++i) {
        // Sixteen plays are twice the capacity. If Stop kept the voice, the ninth play would have
        // to take one over and Steals would no longer be 0.
        Pool().Stop(Pool().Play(clip_, {}));
    }
    EXPECT_EQ(Pool().Steals(), 0u);
}

TEST_F(AudioPool, LoopingVoiceKeepsPlayingPastItsEnd) {
    auto shortClip = Tone("hum", 0.1);
    VoiceSettings settings;
    settings.loop = true;
    const VoiceHandle v = Pool().Play(shortClip, settings);
    // Three and a half passes of a 0.1 s clip. The time wraps with each pass, so it reads about
    // 0.05 and not 0.35.
    Advance(0.35);
    EXPECT_TRUE(Pool().IsPlaying(v));
    EXPECT_LT(Pool().Time(v), 0.1f);
    // Clearing the loop lets the current pass run out. From about 0.05 the clip needs another 0.05
    // s, so 0.15 s is enough to end it.
    Pool().SetLoop(v, false);
    Advance(0.15);
    EXPECT_FALSE(Pool().IsPlaying(v));
}

TEST_F(AudioPool, TimeFollowsPlaybackAndSeeks) {
    const VoiceHandle v = Pool().Play(clip_, {});
    EXPECT_NEAR(Pool().Time(v), 0.0f, 1e-3);
    Advance(0.5);
    EXPECT_NEAR(Pool().Time(v), 0.5f, 0.01);
    Pool().SetTime(v, 1.5f);
    // The seek shows at once, without an Update in between.
    EXPECT_NEAR(Pool().Time(v), 1.5f, 1e-3);
    Advance(0.25);
    EXPECT_NEAR(Pool().Time(v), 1.75f, 0.01);

    // Out-of-range seeks stay inside the clip.
    Pool().SetTime(v, -3.0f);
    EXPECT_NEAR(Pool().Time(v), 0.0f, 1e-3);
    Pool().SetTime(v, 99.0f);
    // A seek past the end lands just short of it: the time must stay strictly below the clip's 2
    // s.
    EXPECT_GT(Pool().Time(v), 1.99f);
    EXPECT_LT(Pool().Time(v), 2.0f);

    // A start position given with the play.
    VoiceSettings fromMiddle;
    fromMiddle.time = 1.0f;
    const VoiceHandle w = Pool().Play(clip_, fromMiddle);
    EXPECT_NEAR(Pool().Time(w), 1.0f, 1e-3);
    Advance(0.1);
    EXPECT_NEAR(Pool().Time(w), 1.1f, 0.01);
}

TEST_F(AudioPool, PauseKeepsTheTimeAndUnpauseGoesOn) {
    const VoiceHandle v = Pool().Play(clip_, {});
    Advance(0.3);
    Pool().Pause(v);
    EXPECT_FALSE(Pool().IsPlaying(v));
    EXPECT_TRUE(Pool().IsPaused(v));
    const float at = Pool().Time(v);
    EXPECT_NEAR(at, 0.3f, 0.01);
    Advance(5.0);  // far past the clip's end
    // A paused voice is still owned, although the 5 s were more than the 1.7 s left to play.
    EXPECT_TRUE(Pool().Owns(v));
    EXPECT_FLOAT_EQ(Pool().Time(v), at);
    Pool().Unpause(v);
    EXPECT_TRUE(Pool().IsPlaying(v));
    Advance(0.2);
    EXPECT_NEAR(Pool().Time(v), at + 0.2f, 0.01);
    // Unpausing a playing voice changes nothing.
    Pool().Unpause(v);
    EXPECT_NEAR(Pool().Time(v), at + 0.2f, 0.01);
}

TEST_F(AudioPool, PausedVoicesAreNotFreedButCanBeTakenOver) {
    std::vector<VoiceHandle> paused;
    for (int i = 0; i < 8; ++i) {
        paused.push_back(Pool().Play(clip_, {}));
        Pool().Pause(paused.back());
    }
    // Longer than the 2 s clip, so voices that had kept running would have been freed by now.
    Advance(3.0);
    EXPECT_EQ(Pool().ActiveCount(), 8);
    // The pool is full of paused voices, so this play takes over the oldest one, paused[0], and
    // leaves the next in line alone.
    const VoiceHandle fresh = Pool().Play(clip_, {});
    EXPECT_TRUE(Pool().IsPlaying(fresh));
    EXPECT_FALSE(Pool().Owns(paused[0]));
    EXPECT_TRUE(Pool().IsPaused(paused[1]));
}

TEST_F(AudioPool, OutOfRangeSettingsAreKeptSane) {
    VoiceSettings settings;
    settings.volume = 7.0f;
    settings.pitch = -2.0f;
    settings.spatialBlend = std::nanf("");
    const VoiceHandle v = Pool().Play(clip_, settings);
    // Volume 7 is clamped to 1 and pitch -2 to 0.
    EXPECT_FLOAT_EQ(Pool().Volume(v), 1.0f);
    EXPECT_FLOAT_EQ(Pool().Pitch(v), 0.0f);
    // NaN compares false with everything, so it slips through an ordinary clamp and needs its own
    // check. The volume must still read 1 afterwards.
    Pool().SetVolume(v, std::nanf(""));
    EXPECT_FLOAT_EQ(Pool().Volume(v), 1.0f);
    Pool().SetPitch(v, 2.0f);
    Advance(0.25);
    // Clip time runs at the pitch: 0.25 s at pitch 2 moves the sound on by 0.5 s.
    EXPECT_NEAR(Pool().Time(v), 0.5f, 0.02);
}

TEST_F(AudioPool, NothingPlaysWithoutAClipOrFromAClosedDevice) {
    EXPECT_FALSE(Pool().Play(nullptr, {}));
    auto old = clip_;
    AudioSettings settings;
    settings.output = AudioSettings::Output::Null;
    // Starting again without a Shutdown replaces the running system. The old clip object lives on
    // through its shared_ptr, but its buffer is gone and the new pool must refuse it.
    AudioSystem::Start(settings);
    system_ = &AudioSystem::Instance();
    EXPECT_EQ(old->Buffer(), 0u);
    EXPECT_FALSE(Pool().Play(old, {}));
}

// The blend mixes plain stereo (pan 0, gain 1) with the full effect of the position. At distance
// 2r and blend 0.75 the gain is 0.25 + 0.75 * 0.5 = 0.625; at x = -w/2 and blend 0.5 the pan is
// -0.5 * 0.5 = -0.25.
TEST(AudioPlacement, PansByXAndAttenuatesWithDistanceByTheBlend) {
    struct Case {
        float x, y, blend, pan, attenuation;
    };
    const float r = AudioSourcePool::kFullVolumeRadius;
    const float w = AudioSourcePool::kPanHalfWidth;
    const Case cases[] = {
        {5, 5, 0.0f, 0, 1},                       // plain stereo ignores the position
        {w, 0, 1.0f, 1, 1},                       // right edge, full pan
        {-w / 2, 0, 1.0f, -0.5f, 1},              // half left
        {-w / 2, 0, 0.5f, -0.25f, 1},             // half blended
        {0, 2 * r, 1.0f, 0, 0.5f},                // twice the radius away: half gain
        {0, 2 * r, 0.75f, 0, 0.25f + 0.75f * 0.5f},
        {100 * r, 0, 1.0f, 1, 0.01f},             // far right: clamped pan
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " blend " << c.blend);
        const auto p = AudioSourcePool::Place({c.x, c.y}, c.blend);
        EXPECT_NEAR(p.pan, c.pan, 1e-5);
        EXPECT_NEAR(p.attenuation, c.attenuation, 1e-5);
    }
}
