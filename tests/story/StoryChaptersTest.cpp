/*
 * Runs the chapter sequencers in a headless scene and follows them by the dialogue event playing,
 * the buttons shown and the objects activated. Each part is created inactive, wired by hand to its
 * buttons and objects, and then activated by the test or by the part before it. Button presses are
 * direct calls to OnButtonPressed, so no cursor is involved.
 */
#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "core/GameStatus.h"
#include "story/Part1Sequencer.h"
#include "story/Part2Sequencer.h"
#include "story/Part3Sequencer.h"

namespace {

class StoryChaptersTest : public StoryFixture {
protected:
    // The object is inactive before the part is added, which leaves the test time to fill in its
    // fields before it starts. Events are named by prefix and index: "two_" with 3 events gives
    // two_0, two_1 and two_2.
    template <class T>
    T* AddPart(const char* name, const char* prefix, int events) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        T* part = object->AddComponent<T>();
        part->dialogueEvents = Events(prefix, events);
        return part;
    }
    double WaitForEvent(const std::string& name, double seconds = 10) {
        return StepUntil([&] { return Current() == name; }, seconds, kStep);
    }
};

TEST_F(StoryChaptersTest, ChapterOneHandsOverToChapterTwoWhichOffersTheBallGame) {
    auto* one = AddPart<Part1Sequencer>("Part One", "one_", 1);
    auto* two = AddPart<Part2Sequencer>("Part Two", "two_", 3);
    one->activateWhenComplete = &two->gameObject();
    UIButton* play = AddButton("Play Button");
    UIButton* clear = AddButton("Clear Food Button");
    play->SetHidden();
    clear->SetHidden();
    // A bare object stands in for the ball game: its active flag shows whether the game was
    // started, and nothing on it can count a catch.
    engine::GameObject* thrower = engine::GameObject::Create("Ball Thrower");
    thrower->SetActive(false);
    two->playGameButton = play;
    two->clearButton = clear;
    two->ballThrower = thrower;

    one->gameObject().SetActive(true);
    Step(1, kStep);
    EXPECT_EQ(Current(), "one_0");
    const double quiet = StepUntil([&] { return handler->NoDialoguePlaying(); }, 10, kStep);
    const double started = WaitForEvent("two_0");
    // Both times are checked before they are subtracted: a -1 from a timeout in `quiet` would make
    // the gap look longer than it was.
    ASSERT_GE(quiet, 0);
    ASSERT_GE(started, 0);
    EXPECT_GE(started - quiet, Sequencer::HAND_OVER_PAUSE - 1e-6);

    const double offered = StepUntil([&] { return Shown(play) && Shown(clear); }, 10, kStep);
    ASSERT_GE(offered, 0);
    EXPECT_FALSE(thrower->ActiveSelf());
    StepSeconds(1, kStep);
    EXPECT_FALSE(thrower->ActiveSelf()); // nothing until the play button is pressed

    two->OnButtonPressed();
    Step(2, kStep);
    EXPECT_FALSE(play->gameObject().ActiveSelf());
    EXPECT_TRUE(thrower->ActiveSelf());
    EXPECT_GE(WaitForEvent("two_1", 2), 0);
    // With no catches counted the game goes on.
    StepSeconds(5, kStep);
    EXPECT_TRUE(thrower->ActiveSelf());
    EXPECT_FALSE(handler->CurrentEvent() && Current() == "two_2");
}

TEST_F(StoryChaptersTest, ChapterThreeStartsTheBattleAndHoldsUntilItIsOver) {
    auto* three = AddPart<Part3Sequencer>("Part Three", "three_", 3);
    UIButton* quest = AddButton("Quest Button");
    UIButton* holiday = AddButton("Holiday Button");
    quest->SetHidden();
    holiday->SetHidden();
    // With no component on it, this battle can be started but never reports an end.
    engine::GameObject* battle = engine::GameObject::Create("Battle");
    battle->SetActive(false);
    three->questButton = quest;
    three->holidayButton = holiday;
    three->rpgManager = battle;

    three->gameObject().SetActive(true);
    Step(1, kStep);
    EXPECT_EQ(Current(), "three_0");
    ASSERT_GE(StepUntil([&] { return Shown(quest); }, 10, kStep), 0);
    three->OnButtonPressed();
    Step(2, kStep);
    EXPECT_FALSE(quest->gameObject().ActiveSelf());
    EXPECT_TRUE(battle->ActiveSelf());
    EXPECT_GE(WaitForEvent("three_1", 2), 0);
    StepSeconds(10, kStep);
    // A battle that is not over keeps the holiday code closed and the button away.
    EXPECT_FALSE(GameStatus::canUseHolidayCode);
    EXPECT_FALSE(Shown(holiday));
}

} // namespace
