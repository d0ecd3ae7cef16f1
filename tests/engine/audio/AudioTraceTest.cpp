/*
 * Checks the "sound" trace events of the voice pool. Play emits nothing by itself; the next Update
 * writes one line for each sound started since the last one, with the settings it has by then. The
 * fixture collects these lines through a trace listener and keeps four voices, so that a handful
 * of plays already forces takeovers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/diag/Trace.h"

using namespace engine;
using audiotest::Tone;

namespace {

class AudioTrace : public testing::Test {
protected:
    void SetUp() override {
        AudioSettings settings;
        settings.voices = 4;
        system_ = &AudioSystem::Start(settings);
        // The line is cut at "event", so the text before it stays out of the comparison.
        listener_ = Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event == "sound") lines_.push_back(line.substr(line.find("\"event\"")));
        });
    }
    // The listener holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override {
        Trace::RemoveListener(listener_);
        AudioSystem::Shutdown();
    }
    AudioSystem* system_ = nullptr;
    int listener_ = 0;
    std::vector<std::string> lines_;
};

} // namespace

TEST_F(AudioTrace, EverySoundThatStartsIsTracedWithTheSettingsOfItsFrame) {
    auto voice = Tone("buddy_voice_1", 0.5);
    auto land = Tone("ball_land", 0.5);
    VoiceSettings settings;
    settings.volume = 0.7f;
    settings.pitch = 1.25f;
    system_->Voices().Play(voice, settings);
    // Set after the play, as a caller does when it shapes the sound it got back.
    const VoiceHandle second = system_->Voices().Play(land, {});
    system_->Voices().SetVolume(second, 0.5f);
    system_->Voices().SetPitch(second, 0.9f);
    EXPECT_TRUE(lines_.empty());
    system_->Update(1.0 / 60);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], R"("event":"sound","id":"buddy_voice_1","volume":0.7,"pitch":1.25})");
    EXPECT_EQ(lines_[1], R"("event":"sound","id":"ball_land","volume":0.5,"pitch":0.9})");
    // A second Update must add nothing: a sound is reported in the frame it started and not while
    // it goes on.
    system_->Update(1.0 / 60);
    EXPECT_EQ(lines_.size(), 2u);
}

TEST_F(AudioTrace, SoundsTakenOverInTheirFirstFrameAreStillTracedInOrder) {
    auto tick = Tone("tick", 0.5);
    // Ten plays on four voices, so six sounds lose their voice before the first Update. Their
    // lines must survive with their own volume, which also shows the order of the plays.
    for (int i = 0; i < 10; ++i) {
        VoiceSettings settings;
        settings.volume = float(i) / 10;
        system_->Voices().Play(tick, settings);
    }
    system_->Update(1.0 / 60);
    ASSERT_EQ(lines_.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // The volume is printed in its shortest form: "0" for i = 0 and "0.3" for i = 3.
        EXPECT_NE(lines_[i].find("\"volume\":" + (i == 0 ? std::string("0") : "0." + std::to_string(i))),
                  std::string::npos)
            << lines_[i];
    }
}

TEST_F(AudioTrace, SoundThatCannotPlayIsNotTraced) {
    system_->Voices().Play(nullptr, {});
    system_->Update(1.0 / 60);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(AudioTrace, ATraceIdNamesThePlayInsteadOfTheClipAndGoesWithIt) {
    auto munch = Tone("munch#2", 0.5);
    const VoiceHandle named = system_->Voices().Play(munch, {});
    // The id is tied to this play and not to the clip, which still traces as "munch#2" when it is
    // played again below.
    system_->Voices().SetTraceId(named, "munch");
    system_->Update(1.0 / 60);
    system_->Voices().Stop(named);
    // The voice's next play, for another sound, traces its own clip again.
    system_->Voices().Play(munch, {});
    system_->Update(1.0 / 60);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_NE(lines_[0].find(R"("id":"munch",)"), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[1].find(R"("id":"munch#2",)"), std::string::npos) << lines_[1];
}
