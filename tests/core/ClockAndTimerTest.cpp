/*
 * Drives the timer base class and the game clock with chosen frame steps and compares firing times
 * and readings with values worked out by hand. A small subclass notes the game time of each
 * firing, while the clock is set or stepped directly. With a volatility of 0 the interval is
 * fixed, which makes the expected times exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameClock.h"
#include "core/TimedBehaviour.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class Counter : public TimedBehaviour {
public:
    std::vector<double> firedAt;
    void OnTimerReached() override { firedAt.push_back(engine::Time::GameTime()); }
};

class ClockTest : public EngineFixture {
protected:
    // The object is switched off while the component is added, so the timer's settings are in
    // place before it becomes active.
    Counter* MakeCounter(float mean, float volatility, bool unscaled = false) {
        GameObject* o = GameObject::Create("T");
        o->SetActive(false);
        Counter* c = o->AddComponent<Counter>();
        c->originalFrequency = mean;
        c->volatility = volatility;
        c->unscaledTime = unscaled;
        o->SetActive(true);
        return c;
    }
};

} // namespace

TEST_F(ClockTest, TimerFiresOnTheFirstFrameBeyondTheIntervalThenAgainAfterIt) {
    Counter* c = MakeCounter(2, 0);
    StepSeconds(5, 0.25);
    // Accumulates 2.0 at 2.0 s (not beyond), fires at 2.25; then again 2 s after that frame.
    ASSERT_EQ(c->firedAt.size(), 2u);
    EXPECT_NEAR(c->firedAt[0], 2.25, 1e-6);
    EXPECT_NEAR(c->firedAt[1], 4.5, 1e-6);
}

TEST_F(ClockTest, AddDelayPostponesTheNextFiring) {
    Counter* c = MakeCounter(1, 0);
    StepSeconds(1.25, 0.25);
    ASSERT_EQ(c->firedAt.size(), 1u);
    c->AddDelay(0.5f);
    StepSeconds(2, 0.25);
    ASSERT_GE(c->firedAt.size(), 2u);
    // The interval of 1 s plus the added 0.5 s is reached at 1.5 s but not passed, so the firing
    // falls one 0.25 s step later, at 1.75 s.
    EXPECT_NEAR(c->firedAt[1] - c->firedAt[0], 1.75, 1e-6);
}

TEST_F(ClockTest, MinutesRoundHalvesToEvenAndHoursFollowTheRoundedMinutes) {
    GameClock* clock = GameObject::Create("Clock")->AddComponent<GameClock>();
    struct Case {
        float timer;
        int minutes, hours;
    } cases[] = {{3569, 59, 0}, {3570, 60, 1}, {3630, 60, 1}, {3690, 62, 1}, {172800, 2880, 48}};
    // 3570 s is 59.5 minutes and goes to 60, which already counts as one hour; 3630 s is 60.5 and
    // goes to the even 60.
    for (const Case& c : cases) {
        clock->SetTimer(c.timer);
        EXPECT_EQ(clock->Minutes(), c.minutes) << c.timer;
        EXPECT_EQ(clock->Hours(), c.hours) << c.timer;
    }
    clock->SetTimer(GameClock::MAX_TIME * 1.5f);
    EXPECT_FLOAT_EQ(clock->NormalizedTimer(), 1.5f);
}

TEST_F(ClockTest, ClockStandsStillAtTimeScaleZeroWhileUnscaledTimersFire) {
    GameClock* clock = GameObject::Create("Clock")->AddComponent<GameClock>();
    Counter* c = MakeCounter(0.5f, 0, true);
    engine::Time::SetTimeScale(0);
    Step(120);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(clock->Timer(), 0);
    EXPECT_GE(c->firedAt.size(), 3u);
}

TEST_F(ClockTest, ShiftCtrlHAddsAnHourAndMAMinute) {
    GameClock* clock = GameObject::Create("Clock")->AddComponent<GameClock>();
    Step();
    float before = clock->Timer();
    engine::Input::BeginFrame();
    engine::Input::FeedKey("Left Shift", true);
    engine::Input::FeedKey("Left Ctrl", true);
    engine::Input::FeedKey("H", true);
    engine::Input::FeedKey("M", true);
    engine::Engine::RunFrame(kDt, false);
    // H gives 3600 s, M gives 60 s, and the frame itself adds kDt.
    EXPECT_NEAR(clock->Timer() - before, 3660 + kDt, 1e-2);
    EXPECT_EQ(clock->Hours(), 1);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(ClockTest, FortyEightHoursAtSixtyFramesASecondTakeFortyEightHours) {
    GameClock* clock = GameObject::Create("Clock")->AddComponent<GameClock>();
    Step();
    clock->SetTimer(0);
    // Summing 1/60 s steps, as the frame loop does, for 48 hours of frames.
    const long frames = 48L * 3600 * 60;
    // This makes 48 x 3600 x 60 = 10,368,000 additions. Near 172800 a float moves in steps of 1/64
    // s, so a sum kept in one would take each 1/60 s as 1/64 s there and run slow.
    for (long i = 0; i < frames; ++i) clock->ManagedUpdate();
    EXPECT_NEAR(clock->PreciseTimer(), 172800.0, 0.5);
    EXPECT_EQ(clock->Hours(), 48);
}
