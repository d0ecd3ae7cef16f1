/*
 * Runs two story sequences against game time: a rowboat trip started by a button, and a cover over
 * the screen that lifts when the pointer leaves and returns or when time runs out. Both fixtures
 * create the sequence object inactive, wire its fields and leave it to the test to activate it, so
 * a sequence never starts half connected. The trip is followed through a stored holiday value, the
 * cover through whether its object is active. StepUntil gives the game time at which a condition
 * came true, or a negative number on timeout, hence the checks against zero.
 */
#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "core/GameStatus.h"
#include "presentation/MatchPosition.h"
#include "presentation/SineWaveMovement.h"
#include "story/RowboatSequencer.h"
#include "story/ScreenBlockerSequencer.h"

namespace {

using engine::KeyValueStore;

class RowboatSequencerTest : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        engine::GameObject* buddy = engine::GameObject::Create("Buddy");
        hands = buddy->AddComponent<BuddyHandsController>();
        // Each pair carries the address of a field in the hands controller, so the loop creates
        // the hand as a child of the buddy and stores its component straight into that field.
        for (auto [name, match] : {std::pair{"Left Hand", &hands->leftHandMatchPos}, std::pair{"Right Hand", &hands->rightHandMatchPos}}) {
            engine::GameObject* hand = engine::GameObject::Create(name, buddy);
            *match = hand->AddComponent<MatchPosition>();
        }
        scenery = engine::GameObject::Create("Rowboat");
        scenery->SetActive(false);
        leftOar = engine::GameObject::Create("Left Grip");
        rightOar = engine::GameObject::Create("Right Grip");
        holidayButton = AddButton("Holiday Button");
        otherButton = AddButton("Feed Button");
        hiddenButton = AddButton("Quit Button");
        engine::GameObject* object = engine::GameObject::Create("Rowboat Sequence");
        object->SetActive(false);
        rowboat = object->AddComponent<RowboatSequencer>();
        rowboat->holidayButton = holidayButton;
        rowboat->buttonsToTempHide = {otherButton, hiddenButton};
        rowboat->rowboatScene = scenery;
        rowboat->leftOar = leftOar;
        rowboat->rightOar = rightOar;
        Step(1, kStep);
        hiddenButton->SetHidden(); // hidden before the trip: shown after it all the same
        // Switched on here so that the trip test can tell that the sequence itself switches it off
        // when it starts.
        GameStatus::canUseHolidayCode = true;
    }

    // The default of -1 separates "never written" from a stored 0. Over a trip the result goes
    // from -1 to 1 while away and to 0 once home.
    static int Holiday() { return KeyValueStore::Instance().GetInt(RowboatSequencer::HOLIDAY_KEY, -1); }

    BuddyHandsController* hands = nullptr;
    engine::GameObject* scenery = nullptr;
    engine::GameObject* leftOar = nullptr;
    engine::GameObject* rightOar = nullptr;
    UIButton* holidayButton = nullptr;
    UIButton* otherButton = nullptr;
    UIButton* hiddenButton = nullptr;
    RowboatSequencer* rowboat = nullptr;
};

TEST_F(RowboatSequencerTest, TheTripKeepsItsProgrammeAndMarksTheHolidayWhileAway) {
    // Events without lines end as they start, so the programme's pauses alone set the times.
    rowboat->dialogueEvents = Events("trip_", 5, 0);
    rowboat->gameObject().SetActive(true);
    Step(1, kStep);
    EXPECT_FALSE(GameStatus::canUseHolidayCode);
    EXPECT_EQ(Holiday(), -1);
    StepSeconds(2, kStep);
    EXPECT_FALSE(scenery->ActiveSelf()); // nothing happens before the press

    rowboat->OnButtonPressed();
    Step(1, kStep);
    const double pressed = engine::Time::GameTime();
    EXPECT_TRUE(GameStatus::didHoliday);
    EXPECT_TRUE(scenery->ActiveSelf());
    EXPECT_FALSE(holidayButton->gameObject().ActiveSelf());
    EXPECT_FALSE(Shown(otherButton));
    // The hands now follow the grips: the oars are the targets of the match components made in
    // SetUp.
    EXPECT_EQ(hands->leftHandMatchPos->target.Get(), leftOar);
    EXPECT_EQ(hands->rightHandMatchPos->target.Get(), rightOar);

    const double away = StepUntil([] { return Holiday() == 1; }, 60, kStep);
    ASSERT_GE(away, 0);
    const double home = StepUntil([] { return Holiday() == 0; }, 60, kStep);
    ASSERT_GE(home, 0);
    EXPECT_FALSE(scenery->ActiveSelf());
    // 5 + 5 + 5 s to the third remark; then 12 + 7.5 s home.
    const double slack = 3 * kStep;
    EXPECT_NEAR(away - pressed, 15, slack);
    EXPECT_NEAR(home - away, 19.5, slack);
}

TEST_F(RowboatSequencerTest, ButtonsComeBackAfterTheHomeRemarkEvenOnesHiddenBefore) {
    rowboat->dialogueEvents = Events("trip_", 5, 0);
    rowboat->gameObject().SetActive(true);
    // No frame has run since the activation, unlike in the test above, and the press must still
    // start the trip.
    rowboat->OnButtonPressed();
    const double home = StepUntil([] { return Holiday() == 0; }, 60, kStep);
    ASSERT_GE(home, 0);
    // Stops 0.1 s before the buttons are due, and the next step ends 0.1 s after, so the two
    // checks pin the moment from both sides. The home remark has no lines and adds no time.
    StepSeconds(RowboatSequencer::BEFORE_HOME_REMARK + RowboatSequencer::BEFORE_BUTTONS_BACK - 0.1, kStep);
    EXPECT_FALSE(Shown(hiddenButton));
    StepSeconds(0.2, kStep);
    EXPECT_TRUE(Shown(hiddenButton));
    EXPECT_TRUE(Shown(otherButton));
}

TEST_F(RowboatSequencerTest, RemarksHoldTheProgrammeUntilTheyAreSaid) {
    // Three lines per event make each remark take time, so the 15 s of bare pauses becomes a lower
    // bound for reaching the third one.
    rowboat->dialogueEvents = Events("trip_", 5, 3);
    rowboat->gameObject().SetActive(true);
    rowboat->OnButtonPressed();
    Step(1, kStep);
    const double pressed = engine::Time::GameTime();
    const double away = StepUntil([] { return Holiday() == 1; }, 120, kStep);
    ASSERT_GE(away, 0);
    EXPECT_GT(away - pressed, 15 + 1); // two remarks of three lines each came first
    EXPECT_EQ(Current(), "trip_2");     // the mark goes down with the third remark
}

class ScreenBlockerSequencerTest : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        cover = engine::GameObject::Create("Screen Blocker");
        cover->SetActive(false);
        engine::GameObject* object = engine::GameObject::Create("Screen Blocker Sequence");
        object->SetActive(false);
        blocker = object->AddComponent<ScreenBlockerSequencer>();
        blocker->screenBlocker = cover;
        blocker->dialogueEvents = {Event("peekaboo")};
        // Inside the window from the start, so the cover has only its time limit to lift it unless
        // a test moves the pointer out.
        engine::Input::FeedPointerPosition({100, 100});
        engine::Input::FeedPointerInWindow(true);
    }
    // The game time from the start to the cover lifting.
    double Lift(double seconds = 30) {
        blocker->gameObject().SetActive(true);
        Step(1, kStep);
        EXPECT_TRUE(cover->ActiveSelf());
        // Read after the first frame, once the cover is known to be up, so the result leaves that
        // frame out.
        const double start = engine::Time::GameTime();
        const double lifted = StepUntil([&] { return !cover->ActiveSelf(); }, seconds, kStep);
        // A timeout stays recognisable as -1 instead of turning into a negative difference that
        // depends on the start time.
        return lifted < 0 ? -1 : lifted - start;
    }

    engine::GameObject* cover = nullptr;
    ScreenBlockerSequencer* blocker = nullptr;
};

TEST_F(ScreenBlockerSequencerTest, LiftsAfterTenSecondsWhenThePointerStays) {
    const double after = Lift();
    // The pointer never leaves, so the time limit alone must lift the cover, to within two frames.
    EXPECT_NEAR(after, ScreenBlockerSequencer::MAX_COVER_SECONDS, 2 * kStep);
    EXPECT_EQ(Current(), "peekaboo");
}

TEST_F(ScreenBlockerSequencerTest, LiftsWhenThePointerLeavesAndComesBack) {
    blocker->gameObject().SetActive(true);
    Step(1, kStep);
    StepSeconds(1, kStep);
    engine::Input::FeedPointerInWindow(false);
    StepSeconds(0.5, kStep);
    // Leaving is not enough: the cover stays until the pointer is back.
    EXPECT_TRUE(cover->ActiveSelf());
    engine::Input::FeedPointerInWindow(true);
    const double lifted = StepUntil([&] { return !cover->ActiveSelf(); }, 1, kStep);
    ASSERT_GE(lifted, 0);
    // This is a game time, not a duration. About 1.5 s had passed when the pointer came back, so
    // the cover must lift within roughly half a second, well before the time limit could do it.
    EXPECT_LT(lifted, 2);
    EXPECT_EQ(Current(), "peekaboo");
}

TEST_F(ScreenBlockerSequencerTest, APointerOutsideAtTheStartCountsAsHavingLeft) {
    // Replaces the fixture's "inside" before the sequence starts, so the sequence never sees the
    // pointer go out.
    engine::Input::FeedPointerInWindow(false);
    blocker->gameObject().SetActive(true);
    StepSeconds(3, kStep);
    // Three seconds outside must not lift the cover. The first entry then does, within a second,
    // with no earlier visit needed.
    EXPECT_TRUE(cover->ActiveSelf());
    engine::Input::FeedPointerInWindow(true);
    EXPECT_GE(StepUntil([&] { return !cover->ActiveSelf(); }, 1, kStep), 0);
}

} // namespace
