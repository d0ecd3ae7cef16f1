/*
 * Checks how AudioController turns a sound id and AudioParams into a playing source: loading and
 * finding clips, picking variations, refusing quick repeats, muffling, pausing and removing
 * finished effects. Two tests need no engine and call the pitch and volume arithmetic directly.
 * The others build a controller on the fixture's folder, and many of them step frames afterwards,
 * because object lifetimes, repeat limits and trace lines depend on time passing. Tests of random
 * variation picks seed the generator first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/random/Random.h"
#include "engine/scene/ObjectTable.h"
#include "engine/time/Time.h"
#include "presentation/AudioControllerFixture.h"

using engine::AudioSource;
using engine::Ref;
using Variation = AudioParams::Pitch::Variation;

namespace {

// Part of the log line written when redrawing gives up. The test searches for these exact words,
// so a new wording has to be changed here too.
constexpr const char* kLoopMessage = "Broke out of infinite loop! AudioController.PlayRandomSound.";

// TEST_F takes the suite name from the class, so this empty class gives the tests a suite of their
// own.
class AudioControllerTest : public AudioControllerFixture {};

} // namespace

// With 4000 draws a miss is all but impossible: each edge band is one hundredth of the range, and
// the chance that uniform draws all avoid it is 0.99^4000, below 10^-17. For Small, 0.9 to 1.1,
// the lowest draw must be under 0.902 and the highest over 1.098.
TEST(AudioParamsPitch, EachVariationDrawsAcrossItsWholeRangeAndNoFurther) {
    engine::Random::Seed(7);
    const struct {
        Variation variation;
        int value;
        float min, max;
    } cases[] = {
        {Variation::Small, 0, 0.9f, 1.1f},
        {Variation::Medium, 1, 0.75f, 1.25f},
        {Variation::Large, 2, 0.5f, 1.5f},
        {Variation::VerySmall, 3, 0.95f, 1.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The numbers behind the names are pinned as well, so reordering the enum fails here.
        EXPECT_EQ(int(c.variation), c.value);
        float lo = 10, hi = -10;
        for (int i = 0; i < 4000; ++i) {
            const float p = AudioParams::Pitch(c.variation).pitch;
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        EXPECT_GE(lo, c.min);
        EXPECT_LE(hi, c.max);
        const float spread = c.max - c.min;
        EXPECT_LT(lo, c.min + spread * 0.01f);
        EXPECT_GT(hi, c.max - spread * 0.01f);
    }
    // One number is taken as the pitch itself; two numbers are the ends of a range to draw from.
    EXPECT_FLOAT_EQ(AudioParams::Pitch(1.3f).pitch, 1.3f);
    for (int i = 0; i < 200; ++i) {
        const float p = AudioParams::Pitch(0.95f, 1.05f).pitch;
        EXPECT_GE(p, 0.95f);
        EXPECT_LE(p, 1.05f);
    }
}

// The curve is -80 * (1 - (volume / maxVolume)^0.2). At 1 of 10 the power is 0.631, so a tenth of
// the slider gives about -29.5 dB. The ratio is held between 0 and 1: 20 of 10 counts as 1 and
// gives 0 dB, -5 of 10 counts as 0 and gives -80 dB. A maximum of 0 gives -80 dB too.
TEST(AudioControllerVolume, OptionsSliderMapsToMixerDecibels) {
    const struct {
        int volume, maxVolume;
        float decibels;
    } cases[] = {
        {0, 10, -80.0f},
        {10, 10, 0.0f},
        {5, 10, -80.0f * (1.0f - std::pow(0.5f, 0.2f))}, // about -10.4 dB: the curve keeps low settings audible
        {1, 10, -80.0f * (1.0f - std::pow(0.1f, 0.2f))},
        {3, 4, -80.0f * (1.0f - std::pow(0.75f, 0.2f))},
        {1, 3, -80.0f * (1.0f - std::pow(1.0f / 3.0f, 0.2f))}, // floating point division, not 1 / 3 == 0
        // Outside the slider's range: never a boost above 0 dB, never NaN.
        {20, 10, 0.0f},
        {-5, 10, -80.0f},
        {3, 0, -80.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + "/" + std::to_string(c.maxVolume));
        EXPECT_NEAR(AudioController::GetVolumeFromOptions(c.volume, c.maxVolume), c.decibels, 1e-4f);
    }
    EXPECT_NEAR(AudioController::GetVolumeFromOptions(5, 10), -10.35f, 0.01f);
}

TEST_F(AudioControllerTest, LoadsTheWavsOfBothFoldersOnceAndIsTheInstance) {
    AudioController* controller = MakeController();
    EXPECT_EQ(AudioController::Instance(), controller);
    std::set<std::string> names;
    for (const auto& clip : controller->SFX()) names.insert(clip->Name());
    EXPECT_EQ(names, (std::set<std::string>{"ball_land", "button_mouseover", "one_second", "solo#1", "two_seconds",
                                             "x#1", "x#2"}));
    ASSERT_EQ(controller->Loops().size(), 2u);
    // Lookup differs by method: GetLoop wants the exact case, while GetLoopClip and GetAudioClip
    // ignore it. Whole names are compared, so "ball" does not find ball_land.
    EXPECT_TRUE(controller->GetLoop("calm"));
    EXPECT_FALSE(controller->GetLoop("Calm"));
    EXPECT_TRUE(controller->GetLoopClip("CALM"));
    EXPECT_TRUE(controller->GetAudioClip("Ball_Land"));
    EXPECT_FALSE(controller->GetAudioClip("ball"));
}

TEST_F(AudioControllerTest, AControllerFromALaterSceneRemovesItselfAndTheFirstSurvivesLoads) {
    AudioController* first = MakeController();
    // A Ref tests false once its object is destroyed, so it can tell whether the controller
    // outlived the scene load, which a raw pointer could not.
    Ref<AudioController> firstRef(first);
    engine::SceneManager::LoadSceneNow("Test");
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(AudioController::Instance(), first);

    AudioController* copy = MakeController("Audio Controller Copy");
    Ref<engine::GameObject> copyObject(&copy->gameObject());
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(AudioController::Instance(), first);
    // The loop channels below the first controller came along with it.
    EXPECT_TRUE(first->BaseLoopSource());
}

TEST_F(AudioControllerTest, ASoundPlaysOnItsOwnObjectThatGoesAfterThreeClipLengths) {
    AudioController* controller = MakeController();
    AudioSource* source = controller->PlaySound2D("one_second", {.volume = 0.5f});
    ASSERT_TRUE(source);
    Ref<AudioSource> kept(source);
    EXPECT_EQ(source->gameObject().Name(), "Audio_one_second");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 0.0f);
    EXPECT_EQ(source->MixerGroup(), "SFX");
    EXPECT_FALSE(source->Loop());
    EXPECT_EQ(controller->ActiveSFXSources().size(), 1u);

    // One second of clip gives the object three seconds: it is there at 2.9 s and gone at 3.1 s.
    // Its entry in ActiveSFXSources goes with it.
    StepSeconds(2.9);
    EXPECT_TRUE(kept);
    StepSeconds(0.2);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(engine::GameObject::Find("Audio_one_second"));
    EXPECT_TRUE(controller->ActiveSFXSources().empty());
}

TEST_F(AudioControllerTest, ThreeDimensionalLoopingAndSkippedSounds) {
    AudioController* controller = MakeController();
    AudioSource* placed = controller->PlaySound3D("ball_land", engine::Vec3{1.5f, -2, 0});
    ASSERT_TRUE(placed);
    EXPECT_FLOAT_EQ(placed->SpatialBlend(), AudioController::DEFAULT_SPATIAL_BLEND);
    EXPECT_EQ(placed->gameObject().GetTransform().Position(), (engine::Vec2{1.5f, -2}));

    // skipToTime is a fraction of the clip: half of two seconds.
    AudioSource* skipped = controller->PlaySound2D("two_seconds", {.skipToTime = 0.5f, .pitch = AudioParams::Pitch(0.8f)});
    ASSERT_TRUE(skipped);
    EXPECT_NEAR(skipped->Time(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(skipped->Pitch(), 0.8f);

    // Without looping, the 0.25 s clip would take its object away after 0.75 s. Stepping three
    // seconds shows that a looping effect has no such end.
    AudioSource* looping = controller->PlaySound2D("ball_land", {.looping = true});
    ASSERT_TRUE(looping);
    Ref<AudioSource> kept(looping);
    EXPECT_TRUE(looping->Loop());
    StepSeconds(3);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->IsPlaying());
    // Whoever holds a looping effect stops it by destroying its object.
    engine::Object::Destroy(&kept->gameObject());
    EXPECT_FALSE(kept);
}

TEST_F(AudioControllerTest, AMissingSoundPlaysNothingAndReturnsNoSource) {
    AudioController* controller = MakeController();
    // Taken before the calls, so an object created for a sound that is then not found would show
    // up as a leftover.
    const size_t live = engine::ObjectTable::LiveCount();
    EXPECT_EQ(controller->PlaySound2D("no_such_sound"), nullptr);
    EXPECT_EQ(controller->PlaySound2D(""), nullptr);
    EXPECT_EQ(controller->PlaySound2D("no_such_prefix", {.randomization = AudioParams::Randomization(true)}),
              nullptr);
    EXPECT_EQ(controller->PlaySound3D("", engine::Vec3{},
                                      {.pitch = AudioParams::Pitch(Variation::Large),
                                       .repetition = AudioParams::Repetition(1),
                                       .randomization = AudioParams::Randomization(false),
                                       .distortion = AudioParams::Distortion{}}),
              nullptr);
    EXPECT_EQ(engine::ObjectTable::LiveCount(), live);
    EXPECT_TRUE(controller->ActiveSFXSources().empty());
    // Trace lines may arrive with the frame, so two frames run before the lists are expected to be
    // empty.
    Step(2);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(AudioControllerTest, AnEmptyContentFolderGivesAControllerThatPlaysNothing) {
    // The files go before the controller is made, so it finds nothing to load.
    std::filesystem::remove_all(root_ / "Audio");
    AudioController* controller = MakeController();
    EXPECT_TRUE(controller->SFX().empty());
    EXPECT_EQ(controller->PlaySound2D("ball_land"), nullptr);
    controller->CrossFadeLoop("calm", 1);
    controller->SetLoopAndPlay("calm");
    controller->FadeOutLoop(1);
    StepSeconds(1.5);
    EXPECT_FALSE(controller->BaseLoopSource()->IsPlaying());
}

TEST_F(AudioControllerTest, RepeatsWithinTheIntervalAreRefusedWithoutMovingTheLastPlay) {
    AudioController* controller = MakeController();
    // 0.02 s lies between one frame (0.0167 s) and two (0.0333 s). Had the refused try on the next
    // frame been recorded as a play, the one after it would be 0.0167 s later and refused too.
    const AudioParams::Repetition limit(0.02f, "");
    const auto play = [&] {
        return controller->PlaySound2D("button_mouseover",
                                       {.volume = 0.5f, .pitch = AudioParams::Pitch(Variation::Small), .repetition = limit});
    };
    EXPECT_TRUE(play());
    EXPECT_FALSE(play()); // same frame
    Step(1);              // 1/60 s later: still too soon
    EXPECT_FALSE(play());
    Step(1); // 2/60 s after the first: plays, though only 1/60 s after the refused one
    EXPECT_TRUE(play());
    EXPECT_EQ(controller->ActiveSFXSources().size(), 2u);
}

TEST_F(AudioControllerTest, RepeatChecksCountRealTimePerKey) {
    AudioController* controller = MakeController();
    // The plain name, "left" and "right" keep three separate records, so one does not hold another
    // back. A check that passes also records the time, which is why the same question asked again
    // at once is answered with true.
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("ball_land", 0.25f));
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("ball_land", 0.25f, "left"));
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("ball_land", 0.25f, "right"));
    EXPECT_TRUE(controller->RepetitionIsTooFrequent("ball_land", 0.25f, "left"));
    EXPECT_TRUE(controller->RepetitionIsTooFrequent("ball_land", 0.25f));

    // Exactly the interval later is still too soon.
    Step(1, 0.25);
    EXPECT_TRUE(controller->RepetitionIsTooFrequent("ball_land", 0.25f));
    Step(1, 0.0625);
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("ball_land", 0.25f));

    // Real time, not game time: a stopped clock does not hold sounds back.
    engine::Time::SetTimeScale(0);
    Step(1, 0.5);
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("ball_land", 0.25f, "left"));
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioControllerTest, RepeatCheckStaysExactAfterTwoDaysOfPlay) {
    AudioController* controller = MakeController();
    // Moved on by the clock alone: running frames would mix two days of silence.
    // Seconds since start-up held as a float would be rounded to 1/64 s here.
    engine::Time::BeginFrame(48 * 3600.0 + 0.01);
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("buddy_voice_1", 0.075f));
    engine::Time::BeginFrame(0.07);
    EXPECT_TRUE(controller->RepetitionIsTooFrequent("buddy_voice_1", 0.075f));
    engine::Time::BeginFrame(0.01);
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("buddy_voice_1", 0.075f));
}

TEST_F(AudioControllerTest, NoRepeatingPicksAlternateBetweenTwoVariations) {
    engine::Random::Seed(1234);
    AudioController* controller = MakeController();
    std::string previous;
    for (int i = 0; i < 30; ++i) {
        const std::string pick = controller->GetRandomVariationOfSound("x", true);
        ASSERT_TRUE(pick == "x#1" || pick == "x#2") << pick;
        // previous starts empty, so the first pick passes; after that, two variations without
        // repeats leave strict alternation.
        EXPECT_NE(pick, previous);
        previous = pick;
    }
    // An empty log shows that redrawing found the other variation before it gave up.
    EXPECT_TRUE(logs.empty());
}

TEST_F(AudioControllerTest, FreePicksRepeatAndCoverEveryVariation) {
    engine::Random::Seed(99);
    AudioController* controller = MakeController();
    std::map<std::string, int> seen;
    int repeats = 0;
    std::string previous;
    for (int i = 0; i < 60; ++i) {
        const std::string pick = controller->GetRandomVariationOfSound("x", false);
        repeats += pick == previous;
        previous = pick;
        ++seen[pick];
    }
    EXPECT_EQ(seen.size(), 2u);
    // A repeat count above zero tells free picks from the no-repeat kind, which would give 0 here.
    EXPECT_GT(repeats, 0);
    // Free picks leave the no-repeat memory alone: the first remembered pick sets it.
    const std::string first = controller->GetRandomVariationOfSound("x", true);
    EXPECT_NE(controller->GetRandomVariationOfSound("x", true), first);
}

TEST_F(AudioControllerTest, ASingleVariationGivesUpRedrawingLogsAndStillPlays) {
    engine::Random::Seed(5);
    AudioController* controller = MakeController();
    const AudioParams::Randomization noRepeat(true);
    AudioSource* first = controller->PlaySound2D("solo", {.randomization = noRepeat});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Clip()->Name(), "solo#1");
    // The first pick has nothing to avoid. Each later one can draw nothing but solo#1, the very id
    // to avoid, until the controller stops redrawing, logs once and plays it anyway: three
    // repeats, three log lines.
    EXPECT_TRUE(logs.empty());
    for (int i = 0; i < 3; ++i) {
        AudioSource* again = controller->PlaySound2D("solo", {.randomization = noRepeat});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Clip()->Name(), "solo#1");
    }
    ASSERT_EQ(logs.size(), 3u);
    for (const std::string& line : logs) EXPECT_NE(line.find(kLoopMessage), std::string::npos) << line;
}

TEST_F(AudioControllerTest, VariationIdsKeepTheCallersCaseAndMatchClipsIgnoringIt) {
    engine::Random::Seed(3);
    AudioController* controller = MakeController();
    // The pick joins the prefix as the caller wrote it to the number of a variation, giving X#1 or
    // X#2. Playing works because the clip lookup ignores case, and the source then carries the
    // clip's own name, x#1 or x#2.
    const std::string pick = controller->GetRandomVariationOfSound("X", false);
    EXPECT_TRUE(pick == "X#1" || pick == "X#2") << pick;
    AudioSource* source = controller->PlaySound2D("X", {.randomization = AudioParams::Randomization(false)});
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Clip()->Name().substr(0, 2), "x#");
    // A prefix without numbered variations is played as it is; no prefix gives no id.
    EXPECT_EQ(controller->GetRandomVariationOfSound("ball_land", true), "ball_land");
    EXPECT_EQ(controller->GetRandomVariationOfSound("", true), "");
    // "x" is not a prefix of "x#1" without the delimiter: "x#" has no variations of its own.
    EXPECT_EQ(controller->GetRandomVariationOfSound("x#", false), "x#");
}

TEST_F(AudioControllerTest, TheTraceNamesTheSoundAskedForNotTheVariationFile) {
    engine::Random::Seed(11);
    AudioController* controller = MakeController();
    ASSERT_TRUE(controller->PlaySound2D("x", {.volume = 0.7f,
                                               .pitch = AudioParams::Pitch(1.2f),
                                               .randomization = AudioParams::Randomization(true)}));
    ASSERT_TRUE(controller->PlaySound2D("ball_land"));
    // Sound lines are read after a frame has run, and come in the order of the two calls.
    Step(1);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0].find(R"("id":"x")"), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[0].find(R"("volume":0.7)"), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[0].find(R"("pitch":1.2)"), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[1].find(R"("id":"ball_land")"), std::string::npos) << sounds[1];
}

TEST_F(AudioControllerTest, MuffledSoundsPlayThroughALowPassUntilUnmuffled) {
    AudioController* controller = MakeController();
    // With no cutoff given, muffling uses 300. The voice check makes sure that the source still
    // holds a voice of the audio system with the filter in place.
    AudioParams::Distortion muffled;
    muffled.muffled = true;
    AudioSource* source = controller->PlaySound2D("one_second", {.distortion = muffled});
    ASSERT_TRUE(source);
    auto* filter = source->gameObject().GetComponent<engine::AudioLowPassFilter>();
    ASSERT_TRUE(filter);
    EXPECT_FLOAT_EQ(filter->CutoffFrequency(), 300.0f);
    EXPECT_TRUE(engine::AudioSystem::Instance().Voices().Owns(source->Voice()));

    // Muffling twice keeps one filter, so one unmuffle undoes it.
    controller->MuffleSource(source, 800);
    // The second call changes the cutoff of the filter already there, so the pointer stays good
    // until UnMuffleSource removes the component.
    EXPECT_EQ(source->gameObject().GetComponents<engine::AudioLowPassFilter>().size(), 1u);
    EXPECT_FLOAT_EQ(filter->CutoffFrequency(), 800.0f);
    controller->UnMuffleSource(source);
    EXPECT_FALSE(source->gameObject().GetComponent<engine::AudioLowPassFilter>());
    controller->UnMuffleSource(source); // nothing left to remove
    controller->UnMuffleSource(nullptr);

    AudioSource* plain = controller->PlaySound2D("one_second");
    EXPECT_FALSE(plain->gameObject().GetComponent<engine::AudioLowPassFilter>());

    controller->MuffleLoop(300, 1);
    EXPECT_TRUE(controller->GetLoopSource(1)->gameObject().GetComponent<engine::AudioLowPassFilter>());
    EXPECT_FALSE(controller->GetLoopSource(0)->gameObject().GetComponent<engine::AudioLowPassFilter>());
    controller->UnMuffleLoop(1);
    EXPECT_FALSE(controller->GetLoopSource(1)->gameObject().GetComponent<engine::AudioLowPassFilter>());
}

TEST_F(AudioControllerTest, PausingAllSoundsReachesEveryLiveEffect) {
    AudioController* controller = MakeController();
    AudioSource* a = controller->PlaySound2D("one_second");
    AudioSource* b = controller->PlaySound2D("two_seconds");
    // One effect is destroyed before the pause. Pausing must pass over it and still reach the
    // other, and the list then counts one.
    engine::Object::Destroy(&a->gameObject());
    controller->SetAllSoundsPaused(true);
    EXPECT_TRUE(b->IsPaused());
    ASSERT_EQ(controller->ActiveSFXSources().size(), 1u);
    controller->SetAllSoundsPaused(false);
    EXPECT_TRUE(b->IsPlaying());
}
