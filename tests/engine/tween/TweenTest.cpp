/*
 * Checks the easing curves by themselves, then runs tweens of positions and of a component's float
 * over simulated frames. Tests start a tween, advance time with Step or StepSeconds, and compare
 * the value, the handle and the completions counted by callbacks. Expected values follow from the
 * time stepped: a linear move of 4 units in 0.4 s covers 1 unit per 0.1 s. The callbacks capture
 * test locals by reference, so those locals have to outlive the frames that may call them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Stands in for an audio source: a float that belongs to a component.
class Volume : public Component {
public:
    // Fades start from here, and the cancel test expects exactly this value back.
    float volume = 0.2f;
    int writes = 0;
    TweenHandle FadeTo(float to, float duration, Ease ease = Ease::None, bool realTime = false,
                       Tween::Action done = {}) {
        // The component itself is the tween's target, so the fade is cancelled through the
        // component and ends when it is destroyed, before the captured this could be used again.
        return Tween::Float(
            this, TweenKind::Volume, [this] { return volume; },
            [this](float v) {
                volume = v;
                ++writes;
            },
            to, duration, ease, realTime, std::move(done));
    }
};

class Waiter : public Component {};

class TweenTest : public EngineFixture {
protected:
    // Replaced by each SetUp; tests that read Local() without placing it first rely on it starting
    // at the origin.
    GameObject* object = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create("Mover");
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    Vec2 Local() const { return object->GetTransform().LocalPosition(); }
};

// Allows for float rounding on each axis; tests use exact equality instead where a tween has to
// land on its target.
void ExpectNear(Vec2 actual, Vec2 expected, const char* why = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << why;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << why;
}

} // namespace

TEST(EaseTest, CurvesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float atHalf;
    } cases[] = {
        {Ease::None, 0.5f},
        {Ease::In, 0.375f},  // 2t^2 - t^3
        {Ease::Out, 0.625f}, // t + t^2 - t^3
        {Ease::InOut, 0.5f}, // 3t^2 - 2t^3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Both ends are compared exactly, because a finished tween has to land on its target
        // without rounding error.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.5f), c.atHalf);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(c.ease, -1.0f), 0.0f) << "fractions are held to [0, 1]";
        EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f);
    }
    // At one half InOut equals the linear curve, so a quarter tells them apart: 3/16 - 2/64 =
    // 0.15625, where linear gives 0.25.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOut, 0.25f), 0.15625f);
}

TEST_F(TweenTest, MovesAlongTheCurveAndCompletesOnceExactlyAtTheEnd) {
    // Each duration is an even number of frames (4, 12 and 6), so one frame falls on the halfway
    // point, where the curve is checked.
    struct Case {
        Ease ease;
        double dt;
        float duration;
    } cases[] = {{Ease::In, 0.05, 0.2f}, {Ease::Out, 1.0 / 60, 0.2f}, {Ease::InOut, 0.02, 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        SetUp();
        object->GetTransform().SetLocalPosition({1, 1});
        std::vector<uint64_t> completions;
        Step(1, c.dt);
        const double began = Time::GameTime();
        TweenHandle h = Tween::MoveLocal(object, {3, -1}, c.duration, c.ease, false,
                                         [&] { completions.push_back(Time::FrameCount()); });
        EXPECT_TRUE(h.IsRunning());

        // A seconds wait of the same length begun at the same moment resumes in the same frame.
        uint64_t waitEnded = 0;
        // The lambda captures nothing and takes its values as parameters, which are copied into
        // the coroutine frame; captures would dangle once the temporary lambda is gone.
        object->AddComponent<Waiter>()->StartRoutine([](float s, uint64_t* out) -> Routine {
            co_await WaitSeconds{s};
            *out = Time::FrameCount();
        }(c.duration, &waitEnded));

        bool sawHalf = false;
        // The limit of one second of game time turns a tween that never completes into a failed
        // assertion below instead of an endless loop.
        while (completions.empty() && Time::GameTime() < began + 1) {
            Step(1, c.dt);
            const double fraction = (Time::GameTime() - began) / c.duration;
            // Summed steps rarely hit 0.5 exactly, hence the tolerance; sawHalf then proves that
            // the curve was compared at all.
            if (std::abs(fraction - 0.5) < 1e-4) {
                ExpectNear(Local(), Vec2::Lerp({1, 1}, {3, -1}, EaseValue(c.ease, 0.5f)));
                sawHalf = true;
            }
        }
        EXPECT_TRUE(sawHalf);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0], waitEnded);
        // The slack covers rounding in the summed steps and in the float duration. Together with
        // the next check it pins completion to the first frame that reaches the end.
        EXPECT_GE(Time::GameTime(), began + c.duration - 1e-6);
        EXPECT_LT(Time::GameTime() - c.dt, began + c.duration - 1e-6) << "not a frame late";
        EXPECT_EQ(Local(), Vec2(3, -1)) << "the last step lands exactly on the target";
        EXPECT_FALSE(h.IsRunning());
        // Frames after the end must neither call the completion again nor move the object.
        Step(3, c.dt);
        EXPECT_EQ(completions.size(), 1u);
        EXPECT_EQ(Local(), Vec2(3, -1));
        TearDown();
    }
}

// The child starts at world (11, 0) under a parent at (10, 0), so reaching world (0, 0) takes a
// local position of (-10, 0).
TEST_F(TweenTest, WorldPositionTweenMovesAChildInWorldSpace) {
    object->GetTransform().SetPosition({10, 0});
    GameObject* child = GameObject::Create("Child", object);
    child->GetTransform().SetLocalPosition({1, 0});
    Tween::Move(child, {0, 0}, 0.1f, Ease::None);
    StepSeconds(0.1);
    ExpectNear(child->GetTransform().Position(), {0, 0});
    ExpectNear(child->GetTransform().LocalPosition(), {-10, 0});
}

TEST_F(TweenTest, NewTweenOfTheSameKindStopsTheRunningOneWhereItIs) {
    Volume* volume = object->AddComponent<Volume>();
    int firstDone = 0, secondDone = 0, fadeDone = 0;
    TweenHandle first = Tween::MoveLocal(object, {4, 0}, 0.4f, Ease::None, false, [&] { ++firstDone; });
    TweenHandle fade = volume->FadeTo(1.0f, 0.4f, Ease::None, false, [&] { ++fadeDone; });
    StepSeconds(0.2, 0.05);
    ExpectNear(Local(), {2, 0});

    TweenHandle second = Tween::MoveLocal(object, {2, 4}, 0.2f, Ease::None, false, [&] { ++secondDone; });
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(fade.IsRunning()) << "another kind on the same object goes on";
    ExpectNear(Local(), {2, 0}, "the stopped tween leaves the value where it was");
    // Halfway from (2, 0) to (2, 4) is (2, 2); had the first tween still been running, x would
    // have moved on to 3.
    StepSeconds(0.1, 0.05);
    ExpectNear(Local(), {2, 2}, "the new tween starts from where the old one stopped");
    // That makes 0.5 s in all, past the end of the 0.4 s fade and of both moves, so a replaced
    // tween that still completed would show in firstDone.
    StepSeconds(0.2, 0.05);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(fadeDone, 1);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(volume->volume, 1.0f);
}

TEST_F(TweenTest, CancelAllPutsEachValueBackToWhereItsTweenBegan) {
    Volume* volume = object->AddComponent<Volume>();
    object->GetTransform().SetLocalPosition({1, 1});
    GameObject* other = GameObject::Create("Other");
    int completions = 0;
    auto count = [&] { ++completions; };

    Tween::MoveLocal(object, {5, 1}, 0.4f, Ease::None, false, count);
    StepSeconds(0.1, 0.05);
    ExpectNear(Local(), {2, 1});
    // Replaced: the running tween now began at (2, 1).
    Tween::MoveLocal(object, {2, 9}, 0.4f, Ease::None, false, count);
    volume->FadeTo(1.0f, 0.4f, Ease::None, false, count);
    TweenHandle elsewhere = Tween::MoveLocal(other, {7, 7}, 0.4f, Ease::None, false, count);
    // Halfway through, the object is at (2, 5) and the volume at 0.6, so both have something to be
    // put back from.
    StepSeconds(0.2, 0.05);
    EXPECT_TRUE(Tween::IsTweening(object));

    // The object returns to (2, 1), where the replacing tween began, and not to (1, 1), where the
    // replaced one did. The fade's target is the component, so it gets a call of its own.
    Tween::CancelAll(object);
    Tween::CancelAll(volume);
    ExpectNear(Local(), {2, 1});
    EXPECT_FLOAT_EQ(volume->volume, 0.2f);
    EXPECT_FALSE(Tween::IsTweening(object));
    EXPECT_TRUE(elsewhere.IsRunning()) << "other targets are untouched";
    StepSeconds(0.5, 0.05);
    EXPECT_EQ(completions, 1) << "only the other target's tween completes";
    ExpectNear(Local(), {2, 1});
}

// Unlike CancelAll, cancelling through the handle keeps the value reached: a quarter of the way to
// (4, 0) is (1, 0).
TEST_F(TweenTest, CancellingOneTweenStopsItWhereItIs) {
    int completions = 0;
    TweenHandle h = Tween::MoveLocal(object, {4, 0}, 0.4f, Ease::None, false, [&] { ++completions; });
    StepSeconds(0.1, 0.05);
    h.Cancel();
    EXPECT_FALSE(h.IsRunning());
    StepSeconds(0.5, 0.05);
    ExpectNear(Local(), {1, 0});
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTimeOnesDoNot) {
    Volume* volume = object->AddComponent<Volume>();
    Time::SetTimeScale(0);
    bool realDone = false, gameDone = false;
    volume->FadeTo(0.0f, 0.25f, Ease::None, true, [&] { realDone = true; });
    Tween::MoveLocal(object, {1, 0}, 0.25f, Ease::None, false, [&] { gameDone = true; });
    // Five frames of 0.05 s make up the full 0.25 s in real time, while game time stands still.
    // The same five frames at scale 1 then finish the other tween.
    Step(5, 0.05);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(volume->volume, 0.0f);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(Local(), Vec2(0, 0));

    Time::SetTimeScale(1);
    Step(5, 0.05);
    EXPECT_TRUE(gameDone);
    EXPECT_EQ(Local(), Vec2(1, 0));
}

TEST_F(TweenTest, TweensOfADestroyedTargetEndSilently) {
    Volume* volume = object->AddComponent<Volume>();
    GameObject* mover = GameObject::Create("Gone");
    int completions = 0, writes = 0;
    TweenHandle move = Tween::MoveLocal(mover, {1, 0}, 0.2f, Ease::None, false, [&] { ++completions; });
    TweenHandle fade = Tween::Float(
        volume, TweenKind::Volume, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 0.2f, Ease::None, false,
        [&] { ++completions; });
    Step(1, 0.05);
    Object::Destroy(mover);
    Object::DestroyImmediate(volume);
    // Counted after both targets are destroyed, so the comparison covers just the ten frames that
    // follow, well past the 0.2 s durations.
    const int writesBefore = writes;
    Step(10, 0.05);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsRunning());
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(writes, writesBefore) << "nothing is written to a destroyed target";
    EXPECT_EQ(Tween::RunningCount(), 0u);
    // A null target is accepted and gives a handle that isn't running.
    EXPECT_FALSE(Tween::Move(nullptr, {1, 1}, 1).IsRunning());
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameTarget) {
    std::vector<uint64_t> ends;
    // Declared outside the completion that assigns it, so the handle can be checked after the
    // callback has returned.
    TweenHandle second;
    Tween::MoveLocal(object, {1, 0}, 0.1f, Ease::None, false, [&] {
        ends.push_back(Time::FrameCount());
        second = Tween::MoveLocal(object, {1, 1}, 0.1f, Ease::None, false,
                                  [&] { ends.push_back(Time::FrameCount()); });
        // Starting a tween on another object, with no duration, from inside a completion must also
        // work; it has reached its target by the end of the test.
        Tween::Move(GameObject::Create("Spawned"), {3, 3}, 0.0f);
    });
    Step(2, 0.05);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Local(), Vec2(1, 0)) << "a tween started in a completion waits for the next frame";
    EXPECT_TRUE(second.IsRunning());
    Step(2, 0.05);
    ASSERT_EQ(ends.size(), 2u);
    // The second tween counts from the frame the first ended in, and 0.1 s at 0.05 s a frame is
    // two frames.
    EXPECT_EQ(ends[1], ends[0] + 2);
    EXPECT_EQ(Local(), Vec2(1, 1));
    EXPECT_EQ(GameObject::Find("Spawned")->GetTransform().Position(), Vec2(3, 3));
}

TEST_F(TweenTest, CompletionMayCancelAndDestroyItsOwnTarget) {
    Volume* volume = object->AddComponent<Volume>();
    int done = 0;
    // Would still be running after the 0.15 s stepped below, so a running count of zero shows it
    // ended along with its component's object.
    volume->FadeTo(0.5f, 0.3f);
    Tween::MoveLocal(object, {1, 0}, 0.1f, Ease::None, false, [&] {
        ++done;
        Tween::CancelAll(object);
        Object::Destroy(object);
    });
    Step(3, 0.05);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::RunningCount(), 0u);
    Step(2, 0.05);
}
