/*
 * Checks the loop channels of AudioController: setting, pausing and restarting them, and the fades
 * that move their volumes over stepped frames. SetUp makes the controller and keeps its two
 * channels as base (index 0) and second (index 1). A fade test asks for a change of volume,
 * samples it part way and again after the end. Those last steps run slightly past the fade's
 * length, so that the exact target can be compared.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"
#include "presentation/AudioControllerFixture.h"

using engine::AudioSource;

namespace {

class AudioLoopsTest : public AudioControllerFixture {
protected:
    void SetUp() override {
        AudioControllerFixture::SetUp();
        controller = MakeController();
        base = controller->GetLoopSource(0);
        second = controller->GetLoopSource(1);
    }
    std::string ClipOf(AudioSource* source) const { return source->Clip() ? source->Clip()->Name() : ""; }

    AudioController* controller = nullptr;
    AudioSource* base = nullptr;
    AudioSource* second = nullptr;
};

} // namespace

TEST_F(AudioLoopsTest, SettingRestartingAndStoppingLoops) {
    EXPECT_EQ(controller->BaseLoopSource(), base);
    controller->SetLoopAndPlay("calm");
    EXPECT_EQ(ClipOf(base), "calm");
    EXPECT_TRUE(base->IsPlaying());
    EXPECT_TRUE(base->Loop());

    // A restart puts volume and pitch back too.
    base->SetVolume(0.3f);
    base->SetPitch(1.5f);
    controller->RestartLoop();
    EXPECT_FLOAT_EQ(base->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(base->Pitch(), 1.0f);
    EXPECT_TRUE(base->IsPlaying());

    // An unknown name keeps the clip the source had (and so restarts it).
    controller->TrySetLoop("nothing");
    EXPECT_EQ(ClipOf(base), "calm");
    // The unknown name leaves the clip in place, but the looping flag passed with it still takes
    // effect.
    controller->SetLoopAndPlay("nothing", 0, false);
    EXPECT_EQ(ClipOf(base), "calm");
    EXPECT_FALSE(base->Loop());
    // Loop names are exact.
    controller->TrySetLoop("Waves");
    EXPECT_EQ(ClipOf(base), "calm");

    controller->SetLoopAndPlay("waves", 1);
    controller->SetLoopPaused(true);
    EXPECT_TRUE(base->IsPaused());
    EXPECT_TRUE(second->IsPaused());
    controller->StopLoop(1);
    controller->ResumeLoop(); // unpauses the paused one and starts the stopped one
    EXPECT_TRUE(base->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    controller->StopAllLoops();
    EXPECT_FALSE(base->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());

    // An index with no source is ignored rather than a crash.
    controller->RestartLoop(5);
    controller->SetLoopVolume(0.5f, 1, -1);
    EXPECT_EQ(controller->GetLoopSource(5), nullptr);
}

TEST_F(AudioLoopsTest, NormalizedLoopTimeStaysInsideTheClip) {
    controller->SetLoopTimeNormalized(0.5f); // no clip yet: nothing
    controller->SetLoopAndPlay("calm");
    // calm lasts 10 s, so 0.5 lands on 5 s. Positions of 1 and beyond stop at 9.9 s, short of the
    // end, and negative ones at 0.
    const struct {
        float normalized, seconds;
    } cases[] = {{0.5f, 5.0f}, {1.0f, 9.9f}, {-0.3f, 0.0f}, {2.0f, 9.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalized);
        controller->SetLoopTimeNormalized(c.normalized);
        EXPECT_NEAR(base->Time(), c.seconds, 0.01f);
    }
}

TEST_F(AudioLoopsTest, FadesEaseInAndOutAndAnEmptyListMeansTheBaseLoop) {
    controller->SetLoopAndPlay("calm");
    controller->SetLoopAndPlay("waves", 1, true, false);
    controller->FadeOutLoop(1, {});
    EXPECT_TRUE(controller->Fading());
    // The volume is then 1 - 0.156 = 0.84; a linear fade would be at 0.75, outside the tolerance.
    Step(15); // a quarter of the way: the ease-in-out curve is at 3t^2 - 2t^3 = 0.156
    EXPECT_NEAR(base->Volume(), 1.0f - 0.15625f, 0.02f);
    Step(15);
    EXPECT_NEAR(base->Volume(), 0.5f, 0.02f);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(base->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(second->Volume(), 1.0f);
    EXPECT_FALSE(controller->Fading());

    controller->FadeInLoop(0.5f, 0.6f, {0, 1});
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(base->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(second->Volume(), 0.6f);
}

TEST_F(AudioLoopsTest, FadingLastsWhileAnyFadeRuns) {
    controller->SetLoopVolume(0.2f, 0.5f, 0);
    controller->SetLoopVolume(0.2f, 2.0f, 1, false);
    // At 0.6 s the half-second fade is over while the two-second one is 30% through, so the end of
    // one fade must not clear Fading for the other.
    StepSeconds(0.6);
    EXPECT_TRUE(controller->Fading()) << "the second fade still runs";
    EXPECT_GT(second->Volume(), 0.5f); // still on its way
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(second->Volume(), 0.2f);
    EXPECT_FALSE(controller->Fading());
}

TEST_F(AudioLoopsTest, CancellingPutsVolumesBackToWhereTheirFadesBegan) {
    controller->SetLoopAndPlay("calm");
    base->SetVolume(0.9f);
    controller->SetLoopVolume(0.0f, 2.0f);
    StepSeconds(1);
    EXPECT_LT(base->Volume(), 0.6f);
    controller->CancelFades();
    EXPECT_FLOAT_EQ(base->Volume(), 0.9f);
    EXPECT_FALSE(controller->Fading());
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(base->Volume(), 0.9f);

    controller->SetLoopVolume(0.0f, 2.0f);
    StepSeconds(1);
    // An immediate volume also ends the running fade. Left alive, that fade would have 1 s to go
    // and pull the volume to 0 within the 1.5 s that follow.
    controller->SetLoopVolumeImmediate(0.4f);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(base->Volume(), 0.4f);
}

TEST_F(AudioLoopsTest, CrossFadeOutThenSwapThenIn) {
    controller->SetLoopAndPlay("calm");
    controller->SetLoopAndPlay("waves", 1, true, false);
    // Half of the 2 s goes to fading out, half to fading in. The last number is a fraction of the
    // new clip: 0.5 of the 4 s in waves gives the start at 2 s. The second channel already plays
    // waves, but that does not stop the change; the clip on the base channel decides.
    controller->CrossFadeLoop("waves", 2, 0.8f, 0.5f);
    EXPECT_TRUE(controller->Fading());

    // First half: both channels go down, the old loop still plays on the base channel.
    StepSeconds(0.5);
    EXPECT_EQ(ClipOf(base), "calm");
    EXPECT_GT(base->Volume(), 0.1f);
    EXPECT_LT(base->Volume(), 0.9f);
    EXPECT_LT(second->Volume(), 0.9f);

    // Second half: the new loop on the base channel from its start time, fading in.
    StepSeconds(0.55);
    EXPECT_EQ(ClipOf(base), "waves");
    EXPECT_TRUE(base->IsPlaying());
    EXPECT_NEAR(base->Time(), 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(second->Volume(), 0.0f);
    EXPECT_LT(base->Volume(), 0.3f);
    EXPECT_TRUE(controller->Fading());

    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(base->Volume(), 0.8f);
    EXPECT_FALSE(controller->Fading());
}

TEST_F(AudioLoopsTest, CrossFadeWithNothingPlayingSwapsAtOnce) {
    controller->CrossFadeLoop("calm", 1, 0.5f);
    EXPECT_EQ(ClipOf(base), "calm");
    EXPECT_TRUE(base->IsPlaying());
    // With nothing to fade out, the fade in begins at once and still takes half the duration: 0.5
    // s of the 1 s.
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(base->Volume(), 0.5f);
}

TEST_F(AudioLoopsTest, CrossFadeToThePlayingOrAnUnknownLoopChangesNothing) {
    controller->SetLoopAndPlay("calm");
    controller->FadeOutLoop(2);
    StepSeconds(0.5);
    const float during = base->Volume();
    // Neither call may touch the running fade out, which ends on its own schedule: 0.5 + 0.5 + 1.1
    // s takes it past its 2 s.
    controller->CrossFadeLoop("calm", 1);
    controller->CrossFadeLoop("no_such_loop", 1);
    EXPECT_TRUE(controller->Fading());
    EXPECT_EQ(ClipOf(base), "calm");
    StepSeconds(0.5);
    EXPECT_LT(base->Volume(), during); // the fade out carried on
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(base->Volume(), 0.0f);
}

TEST_F(AudioLoopsTest, CancellingEndsACrossFadeHalfWay) {
    controller->SetLoopAndPlay("calm");
    controller->CrossFadeLoop("waves", 2);
    // The swap was due at 1 s. Cancelling at 0.5 s has to drop it along with the fade, so calm is
    // still there two seconds later.
    StepSeconds(0.5);
    controller->CancelFades();
    EXPECT_FLOAT_EQ(base->Volume(), 1.0f);
    StepSeconds(2);
    EXPECT_EQ(ClipOf(base), "calm");
    EXPECT_FLOAT_EQ(base->Volume(), 1.0f);
}

TEST_F(AudioLoopsTest, SourceFadesAreLinearOnGameOrRealTime) {
    AudioSource* effect = controller->PlaySound2D("two_seconds");
    controller->FadeSourceVolume(effect, 0, 1);
    Step(15);
    // Linear gives 0.75 after a quarter, where the loops' eased curve would give 0.84. Fading
    // speaks for the loop fades and does not count this one.
    EXPECT_NEAR(effect->Volume(), 0.75f, 0.02f);
    EXPECT_FALSE(controller->Fading());

    engine::Time::SetTimeScale(0);
    controller->FadeSourceVolume(second, 0, 0.5f);
    AudioSource* other = controller->PlaySound2D("two_seconds");
    // The last argument picks the clock: false counts real time. Forty frames make 0.67 s, more
    // than the 0.5 s the fade needs.
    controller->FadeSourceVolume(other, 0, 0.5f, false);
    Step(40);
    EXPECT_FLOAT_EQ(second->Volume(), 1.0f); // game time stands still
    EXPECT_FLOAT_EQ(other->Volume(), 0.0f);  // real time does not
    engine::Time::SetTimeScale(1);
}
