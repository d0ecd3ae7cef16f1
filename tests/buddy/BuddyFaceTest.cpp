/*
 * Steps the eye and mouth components through engine frames and checks which sprite their renderers
 * show. Sprites are named part_emotion_state, so comparing one name checks the emotion and the
 * open or shut state together. The fixture builds the objects and keeps their renderers, while
 * Watch turns the eyesClosed flag, sampled after each frame, into lists of shut and open times
 * that the blink tests measure. Because events are seen only at frame ends, the timing checks
 * allow an error of about one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "buddy/BuddyEyes.h"
#include "buddy/BuddyMouth.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// The order has to follow the Emotion values, since an emotion picks its sprite by position: Sad
// is expected to show entry 2.
const char* const kEmotions[] = {"neutral", "shocked", "sad", "sleeping", "angry"};

// Entry i takes its name from kEmotions[i], so Sprites("eyes", "open") holds "eyes_neutral_open"
// at 0 and "eyes_angry_open" at 4. A smaller count drops the last emotions; count must not exceed
// five, the length of kEmotions.
FaceSprite::SpriteList Sprites(const std::string& part, const std::string& state, size_t count = 5) {
    FaceSprite::SpriteList list;
    for (size_t i = 0; i < count; ++i)
        list.push_back(std::make_shared<engine::Sprite>(nullptr, engine::PixelRect{0, 0, 2, 2}, engine::Vec2{0.5f, 0.5f},
                                                        100.0f, part + "_" + kEmotions[i] + "_" + state));
    return list;
}

// A renderer without a sprite gives "(none)", so a failed comparison prints something readable
// instead of dereferencing null.
std::string Shown(const SpriteRenderer* r) { return r->Sprite() ? r->Sprite()->Name() : std::string("(none)"); }

class BuddyFaceTest : public EngineFixture {
protected:
    // Ten of these frames fit into the 0.1 s that a blink keeps the eyes shut, which makes it long
    // enough to be observed and timed.
    static constexpr double kFrame = 0.01;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Random::Seed(99);
    }

    // The object stays inactive until all fields are set, so the component first becomes active
    // with its sprites and timing in place rather than with defaults.
    BuddyEyes* MakeEyes(float mean, float volatility, float doubleChance) {
        GameObject* o = GameObject::Create("Eyes");
        o->SetActive(false);
        eyesRenderer = o->AddComponent<SpriteRenderer>();
        BuddyEyes* eyes = o->AddComponent<BuddyEyes>();
        eyes->openSprites = Sprites("eyes", "open");
        eyes->closedSprites = Sprites("eyes", "closed");
        // Despite the name this is the mean interval in seconds: 1 blinks about once a second, and
        // 100 keeps blinks out of the tests that don't want them.
        eyes->originalFrequency = mean;
        // The full width of the spread around the mean, not the distance to either side: mean 1
        // with volatility 0.5 gives intervals from 0.75 to 1.25 s.
        eyes->volatility = volatility;
        eyes->doubleBlinkChance = doubleChance;
        o->SetActive(true);
        return eyes;
    }

    BuddyMouth* MakeMouth() {
        GameObject* o = GameObject::Create("Mouth");
        mouthRenderer = o->AddComponent<SpriteRenderer>();
        BuddyMouth* mouth = o->AddComponent<BuddyMouth>();
        mouth->openSprites = Sprites("mouth", "open");
        mouth->closedSprites = Sprites("mouth", "closed");
        return mouth;
    }

    // Game times at which the eyes shut and opened, over `seconds` of 10 ms frames.
    struct Blinks {
        std::vector<double> closed, opened;
    };
    // Only a change between two frames counts as an event, stamped with the time after the step.
    // Eyes that are already shut at the start therefore add no entry to closed, and their first
    // event is an opening.
    Blinks Watch(BuddyEyes* eyes, double seconds) {
        Blinks b;
        bool wasClosed = eyes->eyesClosed;
        const double end = engine::Time::GameTime() + seconds;
        // The small slack keeps rounding in the summed frame times from adding an extra frame.
        while (engine::Time::GameTime() < end - 1e-9) {
            Step(1, kFrame);
            if (eyes->eyesClosed != wasClosed) (eyes->eyesClosed ? b.closed : b.opened).push_back(engine::Time::GameTime());
            wasClosed = eyes->eyesClosed;
        }
        return b;
    }

    SpriteRenderer* eyesRenderer = nullptr;
    SpriteRenderer* mouthRenderer = nullptr;
};

} // namespace

TEST_F(BuddyFaceTest, EyesShowTheEmotionOpenOrClosed) {
    BuddyEyes* eyes = MakeEyes(100, 0, 0);
    EXPECT_EQ(eyesRenderer->Sprite(), nullptr) << "the scene's sprite stays until the first update";
    // No frame is stepped in this test, so the checks show that SetEmotion and Close change the
    // renderer at once.
    eyes->SetEmotion(Emotion::Sad);
    EXPECT_EQ(Shown(eyesRenderer), "eyes_sad_open");
    eyes->Close();
    EXPECT_EQ(Shown(eyesRenderer), "eyes_sad_closed");
    eyes->SetEmotion(Emotion::Angry);
    EXPECT_EQ(Shown(eyesRenderer), "eyes_angry_closed") << "an emotion change keeps the eyes shut";
}

TEST_F(BuddyFaceTest, ASingleBlinkShutsForATenthAndEndsOpen) {
    BuddyEyes* eyes = MakeEyes(1, 0, 0);
    eyes->SetEmotion(Emotion::Sleeping);
    eyes->Close(); // a blink opens the eyes whatever they were before

    // Only changes of sprite are kept. The blink at about 1 s shuts eyes that are already shut,
    // which shows nothing new, and then opens them, so just two entries are expected.
    std::vector<std::string> seen;
    double firedAt = -1;
    while (engine::Time::GameTime() < 1.5) {
        Step(1, kFrame);
        if (seen.empty() || seen.back() != Shown(eyesRenderer)) {
            seen.push_back(Shown(eyesRenderer));
            if (firedAt < 0 && eyes->eyesClosed) firedAt = engine::Time::GameTime();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"eyes_sleeping_closed", "eyes_sleeping_open"}));
    EXPECT_FALSE(eyes->eyesClosed);

    // Watching starts at about 1.5 s, so three seconds take in the blinks at about 2, 3 and 4 s,
    // each with its opening.
    Blinks b = Watch(eyes, 3.0);
    ASSERT_EQ(b.closed.size(), 3u);
    ASSERT_EQ(b.opened.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.opened[i] - b.closed[i], 0.1, kFrame + 1e-6);
        if (i > 0) {
            // Shuts are 1.0 s apart and not 1.1 s: the interval runs from one firing to the next
            // and doesn't wait for the blink to end.
            EXPECT_NEAR(b.closed[i] - b.closed[i - 1], 1.0, kFrame + 1e-6);
        }
    }
}

TEST_F(BuddyFaceTest, DoubleBlinkChanceOfZeroAndOne) {
    struct Case {
        float chance;
        size_t shutsPerSequence;
    };
    for (const Case c : {Case{0.0f, 1}, Case{1.0f, 2}}) {
        SCOPED_TRACE(c.chance);
        // Running the setup again gives both cases the same seed.
        SetUp();
        BuddyEyes* eyes = MakeEyes(1, 0, c.chance);
        Blinks b = Watch(eyes, 5.5); // five sequences, at about 1, 2, 3, 4, 5 s
        // 5.5 s ends clear of any blink: the last double sequence shuts at about 5.0 and 5.2 s and
        // opens for good at 5.3 s, so shuts and openings pair up.
        ASSERT_EQ(b.closed.size(), 5 * c.shutsPerSequence);
        ASSERT_EQ(b.opened.size(), b.closed.size());
        if (c.shutsPerSequence == 2) {
            // closed, open, closed, open at 0.1 s steps
            EXPECT_NEAR(b.opened[0] - b.closed[0], 0.1, kFrame + 1e-6);
            EXPECT_NEAR(b.closed[1] - b.opened[0], 0.1, kFrame + 1e-6);
            EXPECT_NEAR(b.opened[1] - b.closed[1], 0.1, kFrame + 1e-6);
        }
    }
}

TEST_F(BuddyFaceTest, IntervalsAndDoubleBlinksFollowTheGlobalGenerator) {
    // Each firing draws the next interval, then the blink 0.2 s later draws whether to blink again;
    // with intervals of at least 0.75 s the draws alternate.
    const float mean = 1, volatility = 0.5f, chance = 0.4f;
    // The values are drawn ahead and the generator is then reseeded, so the component receives the
    // same sequence. Even entries become intervals and odd entries decide on a second blink.
    engine::Random::Seed(2024);
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(engine::Random::Value());

    engine::Random::Seed(2024);
    BuddyEyes* eyes = MakeEyes(mean, volatility, chance);
    Blinks b = Watch(eyes, 10.6);

    // Group the shuts into sequences: a second shut follows its first by 0.2 s.
    std::vector<double> sequenceStarts;
    std::vector<int> shuts;
    for (double t : b.closed) {
        // The limit of 0.5 s lies between the 0.2 s inside a double blink and the shortest
        // interval of 0.75 s. Shuts at 1.0, 1.2 and 2.1 s give starts 1.0 and 2.1 with counts 2
        // and 1.
        if (!sequenceStarts.empty() && t - sequenceStarts.back() < 0.5) {
            ++shuts.back();
        } else {
            sequenceStarts.push_back(t);
            shuts.push_back(1);
        }
    }
    // Intervals are at most 1.25 s, so even eight of the longest take 10 s of the 10.6 s watched.
    ASSERT_GE(sequenceStarts.size(), 8u);
    int doubles = 0;
    for (size_t k = 0; k < sequenceStarts.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shuts[k], draws[2 * k + 1] < chance ? 2 : 1);
        doubles += shuts[k] == 2;
        if (k + 1 < sequenceStarts.size()) {
            // Draw 2k is made when sequence k fires, so it sets the gap after that sequence, not
            // before it. A draw of 0.9 gives 1 + 0.4 * 0.5 = 1.2 s. The last sequence has no
            // successor to measure against.
            const double interval = mean + (draws[2 * k] - 0.5) * volatility;
            EXPECT_NEAR(sequenceStarts[k + 1] - sequenceStarts[k], interval, kFrame + 1e-4);
        }
    }
    EXPECT_GT(doubles, 0) << "the seed should show both kinds";
    EXPECT_LT(doubles, static_cast<int>(sequenceStarts.size()));
}

TEST_F(BuddyFaceTest, AnUnshownEmotionIsAnErrorAndLeavesTheFace) {
    BuddyEyes* eyes = MakeEyes(100, 0, 0);
    BuddyMouth* mouth = MakeMouth();
    eyes->SetEmotion(Emotion::Shocked);
    mouth->SetEmotion(Emotion::Shocked);

    // The values lie on both sides of the valid 0 to 4; a check of the upper end alone would let
    // -1 through as an index.
    for (Emotion bad : {Emotion::None, Emotion::NUM_EMOTIONS, static_cast<Emotion>(-1), static_cast<Emotion>(40)}) {
        SCOPED_TRACE(static_cast<int>(bad));
        // A new capture for each value keeps the count below to this value's two errors, one from
        // each component.
        LogCapture log;
        eyes->SetEmotion(bad);
        mouth->SetEmotion(bad);
        EXPECT_EQ(eyes->currentEmotion, Emotion::Shocked);
        EXPECT_EQ(mouth->currentEmotion, Emotion::Shocked);
        EXPECT_EQ(Shown(eyesRenderer), "eyes_shocked_open");
        EXPECT_EQ(Shown(mouthRenderer), "mouth_shocked_open");
        ASSERT_EQ(log.errors.size(), 2u) << (log.errors.empty() ? "" : log.errors[0]);
        EXPECT_TRUE(log.AnyErrorContains("BuddyEyes on"));
        EXPECT_TRUE(log.AnyErrorContains("BuddyMouth on"));
        EXPECT_TRUE(log.AnyErrorContains("out of range"));
    }
    // The eyes still blink with the face they kept.
    eyes->Close();
    EXPECT_EQ(Shown(eyesRenderer), "eyes_shocked_closed");
}

TEST_F(BuddyFaceTest, AShortSpriteListIsAnErrorAndKeepsTheSprite) {
    BuddyEyes* eyes = MakeEyes(100, 0, 0);
    // Three entries cover indexes 0 to 2, so Sleeping at 3 is the first emotion without a closed
    // sprite, while the open list still has it.
    eyes->closedSprites = Sprites("eyes", "closed", 3);
    eyes->SetEmotion(Emotion::Sleeping);
    ASSERT_EQ(Shown(eyesRenderer), "eyes_sleeping_open");
    LogCapture log;
    eyes->Close();
    EXPECT_EQ(Shown(eyesRenderer), "eyes_sleeping_open");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.AnyErrorContains("closedSprites"));
    // Emotions the short list does cover still show.
    eyes->SetEmotion(Emotion::Sad);
    // The Close that found no sprite still left the eyes shut, so Sad comes up closed rather than
    // open.
    EXPECT_EQ(Shown(eyesRenderer), "eyes_sad_closed");
}

TEST_F(BuddyFaceTest, MouthFlapsWithEachToggleAndShutsAtTheEnd) {
    BuddyMouth* mouth = MakeMouth();
    mouth->SetEmotion(Emotion::Neutral);
    EXPECT_EQ(Shown(mouthRenderer), "mouth_neutral_open");

    // One toggle a typed character: the mouth alternates, and two toggles bring it back.
    std::vector<std::string> flaps;
    for (int i = 0; i < 4; ++i) {
        mouth->ToggleOpen();
        flaps.push_back(Shown(mouthRenderer));
    }
    EXPECT_EQ(flaps, (std::vector<std::string>{"mouth_neutral_closed", "mouth_neutral_open", "mouth_neutral_closed",
                                               "mouth_neutral_open"}));

    mouth->SetEmotion(Emotion::Angry);
    EXPECT_EQ(Shown(mouthRenderer), "mouth_angry_open") << "an emotion keeps the mouth as it was";
    mouth->SetOpen(false);
    EXPECT_EQ(Shown(mouthRenderer), "mouth_angry_closed");
    // Unlike ToggleOpen, SetOpen sets a state, so a second false must not flip the mouth open
    // again.
    mouth->SetOpen(false);
    EXPECT_EQ(Shown(mouthRenderer), "mouth_angry_closed");
    mouth->SetOpen(true);
    EXPECT_EQ(Shown(mouthRenderer), "mouth_angry_open");
}

TEST_F(BuddyFaceTest, BlinkingStopsWithTheEyesObject) {
    BuddyEyes* eyes = MakeEyes(1, 0, 0);
    while (!eyes->eyesClosed) Step(1, kFrame);
    // The eyes have only just shut and would open about 0.1 s later, so deactivating the object
    // here cuts the blink in half.
    eyes->gameObject().SetActive(false);
    StepSeconds(0.5, kFrame);
    EXPECT_TRUE(eyes->eyesClosed) << "the stopped blink leaves them shut";
    eyes->gameObject().SetActive(true);
    // The eyes are shut when watching begins, so the opening is recorded even though no shut comes
    // before it.
    Blinks b = Watch(eyes, 1.5);
    ASSERT_FALSE(b.opened.empty()) << "the next blink opens them";
    EXPECT_FALSE(eyes->eyesClosed);
}
