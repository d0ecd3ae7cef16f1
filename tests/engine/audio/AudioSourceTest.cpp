/*
 * Checks the AudioSource component as a game uses it: on a GameObject, with engine frames stepped
 * by the fixture. A test acts on the component, steps some frames and then compares its state with
 * the voice behind it in the pool, or measures the samples the output device mixed last. Other
 * tests cover what surrounds a source: the mixer group, the low-pass filter, the object's
 * position, the trace, the scene registry and teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/diag/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "support/EngineFixture.h"

using namespace engine;
using audiotest::Tone;

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    // The engine comes up before the audio system, and the clip is made last because it needs a
    // running system.
    void SetUp() override {
        EngineFixture::SetUp();
        AudioSettings settings;
        settings.voices = 16;
        AudioSystem::Start(settings);
        clip_ = Tone("ball_land", 1.0);
    }
    // Reverse order of SetUp: the engine goes down while the audio system is still running.
    void TearDown() override {
        EngineFixture::TearDown();
        AudioSystem::Shutdown();
    }
    // The game object owns the returned component. The source has its clip but stays silent until
    // Play.
    AudioSource* MakeSource(const std::string& name = "Speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(clip_);
        return source;
    }
    AudioSourcePool& Pool() { return AudioSystem::Instance().Voices(); }

    std::shared_ptr<AudioClip> clip_;
};

} // namespace

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsAndThenGivesTheVoiceBack) {
    AudioSource* source = MakeSource();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Pool().ActiveCount(), 1);
    StepSeconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    // 0.5 s and 0.6 s together pass the end of the 1 s clip, so the voice has gone back to the
    // pool without a Stop.
    StepSeconds(0.6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Pool().ActiveCount(), 0);
    // Played again, it starts over.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.0f, 1e-3f);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsWhereItStartsAndStopGoesBackToZero) {
    AudioSource* source = MakeSource();
    source->SetTime(0.5f);  // skipToTime 0.5 of a 1-second clip
    // No voice exists yet, so the component itself has to hold the start position until Play.
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    source->Play();
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3f);
    // Six frames at 60 a second add 0.1 s, from 0.5 to 0.6.
    Step(6);
    EXPECT_NEAR(source->Time(), 0.6f, 0.01f);
    source->SetTime(0.9f);
    EXPECT_NEAR(source->Time(), 0.9f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Unlike Pause, Stop forgets the position.
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    source->SetTime(7.0f);
    // Without a voice the time is clamped to the clip's full length, 1.0, while a seek on a pool
    // voice stops just short of the end.
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAcrossFrames) {
    AudioSource* source = MakeSource();
    source->Play();
    StepSeconds(0.25);
    source->Pause();
    const float at = source->Time();
    // More than the 0.75 s left in the clip, so a source that kept running would have finished and
    // lost its position.
    StepSeconds(2.0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->Time(), at);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.25);
    EXPECT_NEAR(source->Time(), at + 0.25f, 0.02f);
}

TEST_F(AudioSourceTest, SettingsReachThePlayingVoice) {
    AudioSource* source = MakeSource();
    source->Play();
    source->SetVolume(0.25f);
    source->SetPitch(2.0f);
    // Read from the pool through the source's handle, to show that the setters reached the
    // sounding voice and not just the component's own fields.
    EXPECT_FLOAT_EQ(Pool().Volume(source->Voice()), 0.25f);
    EXPECT_FLOAT_EQ(Pool().Pitch(source->Voice()), 2.0f);
    StepSeconds(0.25);
    // 0.25 s at pitch 2 is 0.5 s of clip time.
    EXPECT_NEAR(source->Time(), 0.5f, 0.03f);
    source->SetLoop(true);
    // Another 0.5 s at pitch 2 is a full second of clip time. That runs past the end of the clip,
    // so the source still plays because of the loop set above.
    StepSeconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
    // A fade drives SetVolume every frame; values stay within 0..1.
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, DisablingDestroyingOrChangingTheClipStopsTheSound) {
    AudioSource* a = MakeSource("A");
    AudioSource* b = MakeSource("B");
    AudioSource* c = MakeSource("C");
    a->Play();
    b->Play();
    c->Play();
    EXPECT_EQ(Pool().ActiveCount(), 3);
    a->gameObject().SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    // The frame stepped after Destroy lets it take effect. From here on b must not be used, so its
    // voice is checked through the active count of 0. One frame is far too short for the 1 s clips
    // to end by themselves.
    Object::Destroy(&b->gameObject());
    Step();
    c->SetClip(Tone("other", 1.0));
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_EQ(Pool().ActiveCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto* object = GameObject::Create("Music");
    // Inactive first, so that the clip, playOnAwake and the loop are all set before activation
    // enables the source.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip_);
    source->playOnAwake = true;
    source->SetLoop(true);
    EXPECT_FALSE(source->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MixerGroupByNameAndUnknownGroupsFallBackToMaster) {
    AudioSource* source = MakeSource();
    source->SetMixerGroup("Music");
    source->Play();
    // Set after Play, so the change must reach a voice that is already sounding.
    AudioSystem::Instance().Mixer().SetLevel("Music", -80);
    // Its voice follows the group: the gain OpenAL gets is 0, so the mix is silent.
    StepSeconds(0.1);
    double energy = 0;
    // A sum of squares, because the high and low halves of a square wave would cancel out in a
    // plain sum.
    for (int16_t s : AudioSystem::Instance().Device().LastMix()) energy += double(s) * s;
    EXPECT_EQ(energy, 0.0);

    AudioSource* lost = MakeSource("Lost");
    lost->SetMixerGroup("Nowhere");
    lost->Play();
    // An unknown group does not stop the sound; the source plays and reports no group name.
    EXPECT_TRUE(lost->IsPlaying());
    EXPECT_EQ(lost->MixerGroup(), "");
}

TEST_F(AudioSourceTest, LowPassFilterComponentMufflesItsObjectsSource) {
    AudioSource* source = MakeSource();
    // A period of 4 frames at 44.1 kHz is a tone of 11025 Hz, far above the 300 Hz cutoff used
    // below, so the filter has to remove nearly all of it.
    source->SetClip(Tone("hiss", 2.0, 4));
    // Plays 0.1 s and returns the energy of the last mix. The calls up to the Stop below use about
    // 0.5 s of the 2 s clip, so it cannot run out and look like a working filter.
    auto listen = [&] {
        StepSeconds(0.1);
        double energy = 0;
        for (int16_t s : AudioSystem::Instance().Device().LastMix()) energy += double(s) * s;
        return energy;
    };
    source->Play();
    const double open = listen();
    auto* filter = source->gameObject().AddComponent<AudioLowPassFilter>();
    filter->SetCutoffFrequency(300);
    listen();  // let OpenAL's gain ramp settle
    EXPECT_LT(listen(), 0.05 * open);
    Object::Destroy(filter);
    // The frame makes the destroyed filter go away, and the next listen is thrown away while the
    // gain settles. After that the energy must be back within 5% of the unfiltered level.
    Step();
    listen();
    EXPECT_NEAR(listen() / open, 1.0, 0.05);

    // A filter already on the object applies to the next play too.
    source->gameObject().AddComponent<AudioLowPassFilter>()->SetCutoffFrequency(300);
    // Stop and Play give the source a fresh voice, which has to pick up the filter at its start
    // and not through a cutoff change.
    source->Stop();
    source->Play();
    listen();
    EXPECT_LT(listen(), 0.05 * open);
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
    AudioSource* source = MakeSource();
    source->SetSpatialBlend(1.0f);
    source->Play();
    // Moved after Play, so the voice must follow the object. At blend 1 this distance to the right
    // is full pan.
    source->gameObject().GetTransform().SetPosition({AudioSourcePool::kPanHalfWidth, 0});
    StepSeconds(0.1);
    StepSeconds(0.05);
    double left = 0, right = 0;
    const auto& mix = AudioSystem::Instance().Device().LastMix();
    // The mix is interleaved stereo with left first, so frame i/2 has left at i and right at i +
    // 1.
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
        left += double(mix[i]) * mix[i];
        right += double(mix[i + 1]) * mix[i + 1];
    }
    EXPECT_GT(right, 20 * left);
}

TEST_F(AudioSourceTest, EveryStartedSoundIsTracedOnceAtTheEndOfItsFrame) {
    std::vector<std::string> sounds;
    const int listener = Trace::AddListener([&](std::string_view event, const std::string& line) {
        // Keeps the line from "id" on, so what comes before it does not matter to the comparison.
        if (event == "sound") sounds.push_back(line.substr(line.find("\"id\"")));
    });
    AudioSource* source = MakeSource();
    source->Play();
    // Changed after Play but within the same frame, so the trace line must show 0.75 and not the
    // volume at the start.
    source->SetVolume(0.75f);
    Step();
    source->Play();
    // Three frames for one play: a sound traced again in each frame would make the count larger
    // than two.
    Step(3);
    // The listener writes to a local vector by reference, so it must be removed before the test
    // returns.
    Trace::RemoveListener(listener);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], R"("id":"ball_land","volume":0.75,"pitch":1})");
}

TEST_F(AudioSourceTest, RegisteredForSceneFiles) {
    const TypeInfo* type = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // These are the field names that the registry must know. The streamed name tells which one is
    // absent when the check fails.
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "spatialBlend", "mixerGroup"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    EXPECT_NE(type->FindOp("Play"), nullptr);
    const TypeInfo* filter = ComponentRegistry::Find("AudioLowPassFilter");
    ASSERT_NE(filter, nullptr);
    EXPECT_NE(filter->FindField("cutoffFrequency"), nullptr);
}

TEST_F(AudioSourceTest, TeardownAfterAudioShutdownDoesNotRestartIt) {
    AudioSource* source = MakeSource();
    source->Play();
    AudioSystem::Shutdown();
    EXPECT_FALSE(source->IsPlaying());
    // Destroying a source whose system is gone must not reach for the system in a way that starts
    // it again. TearDown calls Shutdown once more after this.
    Object::Destroy(&source->gameObject());
    Step();
    EXPECT_FALSE(AudioSystem::Running());
}
