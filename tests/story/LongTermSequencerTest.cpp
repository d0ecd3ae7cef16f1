#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "story/LongTermSequencer.h"

namespace {

class LongTermSequencerTest : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        engine::GameObject* eyesObject = engine::GameObject::Create("Eyes");
        eyes = eyesObject->AddComponent<BuddyEyes>();
        eyes->SetEnabled(false); // no blinking in the way
        engine::GameObject* object = engine::GameObject::Create("Long Term");
        object->SetActive(false);
        sequencer = object->AddComponent<LongTermSequencer>();
        sequencer->dialogueEvents = Events("remark_", LongTermSequencer::NUM_REMARKS);
        sequencer->finalDeathDialogue = Event("last_words", 2);
        sequencer->eyes = eyes;
        notice = engine::GameObject::Create("Death Notice");
        notice->SetActive(false);
        sequencer->deathNotice = notice;
        object->SetActive(true);
        Step(1, kStep);
    }

    void SetClock(double hours, double minutes = 0) { clock->SetTimer(static_cast<float>(hours * 3600 + minutes * 60)); }
    // A move of the cursor by more than the threshold, and one frame for the sequencer to see it.
    void Wiggle() {
        moves += 1;
        MoveCursorTo({0.1f * static_cast<float>(moves % 2), 0});
        Step(1, kStep);
    }

    BuddyEyes* eyes = nullptr;
    LongTermSequencer* sequencer = nullptr;
    engine::GameObject* notice = nullptr;
    int moves = 0;
};

// What the first movement at a time starts, given which once-only remarks were already taken.
struct RemarkCase {
    double hours;
    double minutes;
    bool holidayTaken;
    bool secondDayTaken;
    const char* expected; // the event's name, "" for nothing
};

class LongTermRemarkTable : public LongTermSequencerTest, public testing::WithParamInterface<RemarkCase> {};

TEST_P(LongTermRemarkTable, FirstMovementStartsTheRemarkForTheClock) {
    const RemarkCase& c = GetParam();
    sequencer->playedHolidayDialogue1 = c.holidayTaken;
    sequencer->playedHolidayDialogue2 = c.secondDayTaken;
    SetClock(c.hours, c.minutes);
    Wiggle();
    EXPECT_EQ(Current(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ByHour, LongTermRemarkTable,
    testing::Values(RemarkCase{0, 0, false, false, ""}, RemarkCase{0, 20, false, false, ""},
                    RemarkCase{0, 21, false, false, "remark_0"}, RemarkCase{0, 40, true, false, ""},
                    RemarkCase{1, 0, true, false, "remark_1"}, RemarkCase{2, 0, true, false, "remark_2"},
                    RemarkCase{3, 59, true, false, "remark_2"}, RemarkCase{4, 0, true, false, "remark_3"},
                    RemarkCase{8, 0, true, false, "remark_4"}, RemarkCase{23, 0, false, false, "remark_0"},
                    RemarkCase{23, 0, true, false, "remark_4"}, RemarkCase{8, 0, true, true, ""},
                    RemarkCase{24, 0, true, false, "remark_5"}, RemarkCase{31, 0, true, true, ""},
                    RemarkCase{32, 0, true, true, "remark_6"}, RemarkCase{46, 0, true, true, "remark_7"},
                    RemarkCase{48, 0, true, false, "remark_5"}, RemarkCase{48, 0, true, true, "last_words"}),
    [](const testing::TestParamInfo<RemarkCase>& info) {
        const RemarkCase& c = info.param;
        return "h" + std::to_string(static_cast<int>(c.hours)) + "m" + std::to_string(static_cast<int>(c.minutes)) +
               (c.holidayTaken ? "_holidayTaken" : "") + (c.secondDayTaken ? "_secondDayTaken" : "");
    });

TEST_F(LongTermSequencerTest, OnceOnlyRemarksAreTakenEvenWhenRefusedAndTheHourComesNext) {
    // Hour 23, nothing taken: the holiday remark first, the hour's at the next movement.
    SetClock(23);
    Wiggle();
    EXPECT_EQ(Current(), "remark_0");
    ASSERT_GE(StepUntil([&] { return handler->NoDialoguePlaying(); }, 10, kStep), 0);
    Wiggle();
    EXPECT_EQ(Current(), "remark_4");

    // A refused remark still counts as taken: the second day's is not offered again.
    ASSERT_GE(StepUntil([&] { return handler->NoDialoguePlaying(); }, 10, kStep), 0);
    death->SetDead(true);
    SetClock(25);
    Wiggle();
    EXPECT_TRUE(sequencer->playedHolidayDialogue2);
    death->SetDead(false);
    Wiggle();
    EXPECT_EQ(Current(), ""); // hours 24 to 31 say nothing more
}

TEST_F(LongTermSequencerTest, ReturningAtHourFiftyHearsTheSecondDayThenDies) {
    sequencer->playedHolidayDialogue1 = true;
    SetClock(50);
    Wiggle();
    EXPECT_EQ(Current(), "remark_5");
    ASSERT_GE(StepUntil([&] { return handler->NoDialoguePlaying(); }, 10, kStep), 0);
    Wiggle();
    EXPECT_EQ(Current(), "last_words");
    EXPECT_FALSE(sequencer->Enabled()); // no remark or eye change from here on
    EXPECT_FALSE(death->Dead());
    EXPECT_FALSE(notice->ActiveSelf());

    const double quiet = StepUntil([&] { return handler->NoDialoguePlaying(); }, 20, kStep);
    ASSERT_GE(quiet, 0);
    const double dead = StepUntil([&] { return death->Dead(); }, 5, kStep);
    ASSERT_GE(dead, 0);
    EXPECT_NEAR(dead - quiet, LongTermSequencer::PAUSE_BEFORE_DYING, 2 * kStep);
    // Only now the notice says what happened.
    EXPECT_TRUE(notice->ActiveSelf());

    // The dead buddy says nothing more, however the pointer moves.
    Wiggle();
    Wiggle();
    EXPECT_TRUE(handler->NoDialoguePlaying());
}

// The room's remarks let nothing cut them: a movement during one starts nothing, the next one
// after it starts the hour's remark; and the last words wait for a remark being said.
TEST_F(LongTermSequencerTest, AnUninterruptableRemarkIsHeardOutAndTheLastWordsWaitForIt) {
    for (auto& remark : sequencer->dialogueEvents) remark->interruptBehaviour = DialogueEvent::InterruptBehaviour::Uninterruptable;
    SetClock(1, 30);
    Wiggle();
    EXPECT_EQ(Current(), "remark_0");
    Wiggle();
    EXPECT_EQ(Current(), "remark_0");
    ASSERT_GE(StepUntil([&] { return handler->NoDialoguePlaying(); }, 10, kStep), 0);
    Wiggle();
    EXPECT_EQ(Current(), "remark_1");

    ASSERT_GE(StepUntil([&] { return handler->NoDialoguePlaying(); }, 10, kStep), 0);
    sequencer->playedHolidayDialogue2 = true;
    SetClock(46);
    Wiggle();
    ASSERT_EQ(Current(), "remark_7");
    SetClock(48);
    Wiggle();
    EXPECT_EQ(Current(), "remark_7");
    EXPECT_GE(StepUntil([&] { return Current() == "last_words"; }, 10, kStep), 0);
}

TEST_F(LongTermSequencerTest, EyesSleepAfterAMinuteOfRestAndWakeAtTheNextMove) {
    constexpr double dt = 0.25; // sums to whole seconds exactly
    sequencer->playedHolidayDialogue1 = true; // hour 0: movements say nothing
    Wiggle();
    ASSERT_EQ(eyes->currentEmotion, Emotion::Neutral);

    // A step of exactly the threshold is rest.
    const engine::Vec2 here = cursor->transform().Position();
    MoveCursorTo({here.x + LongTermSequencer::MOVE_THRESHOLD, here.y});
    const double restStart = engine::Time::GameTime();
    while (sequencer->timeSinceMovedCursor < LongTermSequencer::SECONDS_TO_SLEEP) Step(1, dt);
    EXPECT_DOUBLE_EQ(sequencer->timeSinceMovedCursor, 60.0);
    EXPECT_EQ(eyes->currentEmotion, Emotion::Neutral); // 60 s exactly: still awake
    Step(1, dt);
    EXPECT_EQ(eyes->currentEmotion, Emotion::Sleeping);
    EXPECT_GT(engine::Time::GameTime() - restStart, 60.0);

    Wiggle();
    EXPECT_EQ(eyes->currentEmotion, Emotion::Neutral);
    EXPECT_EQ(sequencer->timeSinceMovedCursor, 0);
}

TEST_F(LongTermSequencerTest, TalkingKeepsTheEyesAsTheDialogueSetThem) {
    sequencer->playedHolidayDialogue1 = true;
    eyes->SetEmotion(Emotion::Sad);
    SetClock(1);
    Wiggle(); // starts remark 1: dialogue plays, so the eyes are left alone
    EXPECT_EQ(Current(), "remark_1");
    EXPECT_EQ(eyes->currentEmotion, Emotion::Sad);
}

TEST_F(LongTermSequencerTest, HandsOverAtOnce) {
    engine::GameObject* next = engine::GameObject::Create("Next");
    next->SetActive(false);
    engine::GameObject* object = engine::GameObject::Create("Another");
    object->SetActive(false);
    auto* other = object->AddComponent<LongTermSequencer>();
    other->activateWhenComplete = next;
    object->SetActive(true);
    const double at = StepUntil([&] { return next->ActiveSelf(); }, 2, kStep);
    EXPECT_GE(at, Sequencer::HAND_OVER_PAUSE - 1e-6);
    EXPECT_LE(at, Sequencer::HAND_OVER_PAUSE + 3 * kStep);
}

} // namespace
