/*
 * Checks sound levels from the arithmetic up to what is heard: first the conversions of decibels
 * and cutoffs, then groups in a mixer on its own, then the samples that the null output mixes. The
 * listening tests move time by hand with Update and sum the squares of the last mix, so they need
 * no sound card. They mostly compare two readings of the same tone, since the absolute energy has
 * no meaning of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"

using namespace engine;
using audiotest::Tone;

TEST(AudioLevels, DecibelsToGain) {
    // The gain is 10^(dB/20), so -20 gives 0.1. From -80 down the table expects silence.
    const std::pair<float, float> cases[] = {
        {0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {6.0206f, 2}, {-80, 0}, {-200, 0}, {-79.9f, 1.0116e-4f},
    };
    for (auto [db, gain] : cases) EXPECT_NEAR(DecibelsToGain(db), gain, 1e-4f) << db << " dB";
}

TEST(AudioLevels, LowPassCutoffMapsToTheGainAtFiveKilohertz) {
    // A cutoff of 0 or less means that there is no filter, so nothing is taken away.
    EXPECT_FLOAT_EQ(LowPassGainHF(0), 1.0f);
    EXPECT_FLOAT_EQ(LowPassGainHF(-5), 1.0f);
    EXPECT_FLOAT_EQ(LowPassGainHF(22000), 1.0f);
    // At a cutoff equal to the 5 kHz reference the gain is 1/sqrt(2), the usual -3 dB point.
    EXPECT_NEAR(LowPassGainHF(5000), 1.0f / std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(LowPassGainHF(300), 0.0036f, 0.0002f);
    // Starting from 0 also requires the lowest cutoff to let something through.
    float previous = 0;
    for (float hz : {50.f, 300.f, 1000.f, 3000.f, 8000.f, 15000.f}) {
        EXPECT_GT(LowPassGainHF(hz), previous) << hz;
        previous = LowPassGainHF(hz);
    }
}

TEST(AudioMixer, GroupsNestUnderMasterAndMultiply) {
    AudioMixer mixer;
    const auto sfx = mixer.Find("SFX");
    ASSERT_NE(sfx, AudioMixer::kNone);
    ASSERT_NE(mixer.Find("Music"), AudioMixer::kNone);
    EXPECT_EQ(mixer.Parent(sfx), AudioMixer::kMaster);
    // Names are matched with their case.
    EXPECT_EQ(mixer.Find("sfx"), AudioMixer::kNone);

    const auto ui = mixer.AddGroup("UI", sfx);
    EXPECT_EQ(mixer.AddGroup("UI"), ui);  // the existing group, parent unchanged
    EXPECT_EQ(mixer.Parent(ui), sfx);
    // An unknown parent falls back to the master group.
    EXPECT_EQ(mixer.Parent(mixer.AddGroup("Orphan", 99)), AudioMixer::kMaster);

    mixer.SetLevel(AudioMixer::kMaster, -6.0206f);
    EXPECT_TRUE(mixer.SetLevel("SFX", -20));
    EXPECT_FALSE(mixer.SetLevel("Nope", -20));
    // The gains multiply up the chain: 1 for UI, 0.1 for SFX and 0.5 for master make 0.05.
    EXPECT_NEAR(mixer.EffectiveGain(ui), 0.05f, 1e-4);
    EXPECT_NEAR(mixer.EffectiveGain(mixer.Find("Music")), 0.5f, 1e-4);
    mixer.SetLevel(sfx, -80);
    EXPECT_EQ(mixer.EffectiveGain(ui), 0.0f);

    mixer.SetLowPass(sfx, 800);
    mixer.SetLowPass(ui, 2000);
    // The lowest cutoff on the way up to master wins, here 800 of 800 and 2000. A cutoff of 0
    // means no filter and is left out of the comparison, so UI's own 2000 remains once the other
    // two are cleared.
    EXPECT_FLOAT_EQ(mixer.EffectiveCutoff(ui), 800);
    mixer.SetLowPass(AudioMixer::kMaster, 300);
    EXPECT_FLOAT_EQ(mixer.EffectiveCutoff(ui), 300);
    mixer.SetLowPass(AudioMixer::kMaster, 0);
    mixer.SetLowPass(sfx, 0);
    EXPECT_FLOAT_EQ(mixer.EffectiveCutoff(ui), 2000);
    EXPECT_FLOAT_EQ(mixer.EffectiveCutoff(mixer.Find("Music")), 0);
}

namespace {

// Listens to the null output: plays a clip centred and measures what comes out.
class AudioListening : public testing::Test {
protected:
    void SetUp() override {
        AudioSettings settings;
        settings.output = AudioSettings::Output::Null;
        system_ = &AudioSystem::Start(settings);
    }
    void TearDown() override { AudioSystem::Shutdown(); }

    struct Energy {
        double left = 0, right = 0;
        double Total() const { return left + right; }
    };
    // Energy of a steady 50 ms, after the voice has settled.
    Energy Listen(const std::shared_ptr<AudioClip>& clip, VoiceSettings settings = {}) {
        const VoiceHandle v = system_->Voices().Play(clip, settings);
        system_->Update(0.05);
        // Bound here but read after the second Update, so LastMix has to refer to the device's own
        // buffer for the loop to see the later 50 ms.
        const auto& mix = system_->Device().LastMix();
        system_->Update(0.05);
        Energy e;
        // Left and right samples alternate. The products are taken as doubles, so loud passages
        // cannot overflow.
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            e.left += double(mix[i]) * mix[i];
            e.right += double(mix[i + 1]) * mix[i + 1];
        }
        system_->Voices().Stop(v);
        // An update of no length lets the stop take effect before the next clip is measured.
        system_->Update(0.0);
        return e;
    }
    AudioMixer& Mixer() { return system_->Mixer(); }

    AudioSystem* system_ = nullptr;
};

} // namespace

TEST_F(AudioListening, NullOutputMixesHeadless) {
    EXPECT_EQ(AudioSettings::ForRun(true).output, AudioSettings::Output::Null);
    EXPECT_TRUE(system_->Device().Ready());
    EXPECT_EQ(system_->Device().Output(), AudioSettings::Output::Null);
    EXPECT_GT(Listen(Tone("a", 1.0)).Total(), 0.0);
    // Listen advances 0.05 s twice and then 0 s, which makes 0.1 s of frames.
    EXPECT_EQ(system_->Device().FramesMixed(), uint64_t(0.1 * 44100));
}

TEST_F(AudioListening, GroupLevelsScaleWhatIsHeard) {
    auto tone = Tone("a", 1.0);
    VoiceSettings sfx;
    sfx.group = Mixer().Find("SFX");
    const double full = Listen(tone, sfx).Total();
    Mixer().SetLevel(AudioMixer::kMaster, -6.0206f);
    // Energy goes with the square of the gain: half the level gives 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Listen(tone, sfx).Total() / full, 0.25, 0.01);
    Mixer().SetLevel("SFX", -80);
    EXPECT_EQ(Listen(tone, sfx).Total(), 0.0);
    // Another group is untouched by SFX's fader.
    VoiceSettings music;
    music.group = Mixer().Find("Music");
    EXPECT_NEAR(Listen(tone, music).Total() / full, 0.25, 0.01);
}

TEST_F(AudioListening, LevelChangesReachVoicesAlreadyPlaying) {
    auto tone = Tone("a", 2.0);
    VoiceSettings sfx;
    sfx.group = Mixer().Find("SFX");
    const VoiceHandle v = system_->Voices().Play(tone, sfx);
    system_->Update(0.05);
    Mixer().SetLevel("SFX", -80);
    system_->Update(0.05);
    system_->Update(0.05);
    double energy = 0;
    for (int16_t s : system_->Device().LastMix()) energy += double(s) * s;
    EXPECT_EQ(energy, 0.0);
    // A voice that has become silent is still playing; it is not stopped for being inaudible.
    EXPECT_TRUE(system_->Voices().IsPlaying(v));
}

TEST_F(AudioListening, LowPassMufflesHighFrequenciesOfItsGroupAndOfOneVoice) {
    ASSERT_TRUE(system_->Device().HasLowPass());
    // The last argument is the length of one wave in samples: 44100 / 4 is about 11 kHz, 44100 /
    // 400 about 110 Hz.
    auto hiss = Tone("hiss", 1.0, 4);    // 11 kHz
    auto hum = Tone("hum", 1.0, 400);    // 110 Hz
    VoiceSettings sfx;
    sfx.group = Mixer().Find("SFX");
    const double hissOpen = Listen(hiss, sfx).Total();
    const double humOpen = Listen(hum, sfx).Total();

    Mixer().SetLowPass(Mixer().Find("SFX"), 300);
    EXPECT_LT(Listen(hiss, sfx).Total(), 0.05 * hissOpen);
    EXPECT_GT(Listen(hum, sfx).Total(), 0.5 * humOpen);
    Mixer().SetLowPass(Mixer().Find("SFX"), 0);
    EXPECT_NEAR(Listen(hiss, sfx).Total() / hissOpen, 1.0, 0.01);

    // The group's filter is off again, so the muffling here can only come from the voice's own
    // cutoff.
    VoiceSettings muffled = sfx;
    muffled.lowPassCutoff = 300;
    EXPECT_LT(Listen(hiss, muffled).Total(), 0.05 * hissOpen);
}

TEST_F(AudioListening, SpatialBlendPansMonoVoices) {
    auto tone = Tone("a", 1.0);
    VoiceSettings right;
    right.spatialBlend = 1;
    right.position = {AudioSourcePool::kPanHalfWidth, 0};
    const Energy e = Listen(tone, right);
    // At the full half width nearly everything comes from the right. Energies are squares, so a
    // factor of 20 is about 4.5 in amplitude.
    EXPECT_GT(e.right, 20 * e.left);
    const Energy centre = Listen(tone);
    EXPECT_NEAR(centre.left / centre.right, 1.0, 0.01);
    // Plain stereo ignores where the object is.
    VoiceSettings flat = right;
    // The position stays far right and only the blend changes, so an even balance shows that the
    // position is ignored.
    flat.spatialBlend = 0;
    const Energy f = Listen(tone, flat);
    EXPECT_NEAR(f.left / f.right, 1.0, 0.01);
}
