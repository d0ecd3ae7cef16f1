/*
 * Checks in which frame, and in what order, coroutines run by a component resume. Each test starts
 * routines on a host, advances frames with Step and compares what the routines recorded, often the
 * frame count itself. A routine runs at once up to its first real suspension, so several tests
 * check results before the first Step. Others cover how a routine ends: by finishing, being
 * stopped, or losing its owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

// Placed as a local in a routine, it shows whether the coroutine's frame still exists: the count
// drops only when that frame is destroyed or the routine leaves the scope.
struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
};

// The members are public because the coroutine lambdas reach them through a RoutineTest pointer,
// which protected access would not allow from a test's derived class.
class RoutineTest : public EngineFixture {
public:
    Host* host = nullptr;
    std::vector<uint64_t> frames;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    void Mark() { frames.push_back(Time::FrameCount()); }
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesNextFrame) {
    // The routine gets its data as parameters, which are copied into the coroutine frame. Captures
    // would stay in the lambda object, a temporary that is gone by the time the routine resumes.
    host->StartRoutine([](RoutineTest* t) -> Routine {
        t->Mark();
        co_await NextFrame{};
        t->Mark();
        co_await NextFrame{};
        t->Mark();
    }(this));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], 0u);
    Step();
    Step();
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, SecondsCountFromTheEndOfTheFrameTheyBeganIn) {
    struct Case {
        double dt, seconds;
        uint64_t resumeFrame;
    } cases[] = {
        {1.0 / 60, 0.1, 7},  // began in frame 1 (t = 1/60): due at t >= 7/60
        {0.02, 0.1, 6},      // float steps of 0.02 must not need a sixth frame
        {0.25, 0.1, 2},      // a long frame resumes in the first frame after
        {1.0 / 60, 0.0, 2},  // zero waits for the next frame
    };
    for (const Case& c : cases) {
        // Each case needs a fresh world whose frames count from 0, so the fixture is set up and
        // torn down again inside the loop, on top of the test's own calls.
        SetUp();
        frames.clear();
        // The routine begins after frame 1. With dt 0.02 it is due at 0.02 + 0.1 = 0.12, which
        // frame 6 reaches; with dt 0.25 it is due at 0.35, and frame 2 is already at 0.5.
        Step(1, c.dt);
        host->StartRoutine([](RoutineTest* t, double s) -> Routine {
            co_await WaitSeconds{s};
            t->Mark();
        }(this, c.seconds));
        // The cap of 20 frames turns a routine that never resumes into a failed assertion, not an
        // endless loop.
        for (int i = 0; i < 20 && frames.empty(); ++i) Step(1, c.dt);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], c.resumeFrame) << "dt " << c.dt << " wait " << c.seconds;
        TearDown();
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
    bool game = false, real = false;
    // At scale 0 game time stands still, so the first wait never comes due however many frames
    // pass.
    Time::SetTimeScale(0);
    host->StartRoutine([](bool* done) -> Routine {
        co_await WaitSeconds{0.5};
        *done = true;
    }(&game));
    host->StartRoutine([](bool* done) -> Routine {
        co_await WaitRealSeconds{0.5};
        *done = true;
    }(&real));
    Step(60);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, DeactivationEndsForGoodDisablingDoesNot) {
    int steps = 0;
    auto loop = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = host->StartRoutine(loop(&steps));
    host->SetEnabled(false);
    Step(3);
    // One step inside StartRoutine and three resumed frames: a disabled component's routines keep
    // running.
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(h.IsRunning());
    host->gameObject().SetActive(false);
    // Checked before any Step, so deactivation must end the routine at once. Activating the object
    // again does not revive it.
    EXPECT_FALSE(h.IsRunning());
    host->gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, DestroyingTheOwnerFreesTheFrame) {
    int alive = 0;
    host->StartRoutine([](int* a) -> Routine {
        Alive guard(a);
        // The wait is far longer than the test, so only destroying the owner can release the
        // guard.
        co_await WaitSeconds{100};
    }(&alive));
    EXPECT_EQ(alive, 1);
    Object::Destroy(&host->gameObject());
    Step();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
    std::vector<int> order;
    host->StartRoutine([](Host* h, std::vector<int>* o) -> Routine {
        o->push_back(1);
        // An awaited routine starts at once inside its parent, hence {1, 2} before any Step. When
        // it ends in frame 1 the parent goes on in that same frame.
        co_await [](std::vector<int>* o) -> Routine {
            o->push_back(2);
            co_await NextFrame{};
            o->push_back(3);
        }(o);
        o->push_back(4);
        // This routine finishes inside StartRoutine, so its handle is already over when awaited.
        RoutineHandle done = h->StartRoutine([]() -> Routine { co_return; }());
        co_await done; // already over: goes straight on
        o->push_back(5);
    }(host, &order));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RoutineTest, ConditionsAreCheckedAtOnceThenEachFrame) {
    bool flag = true;
    bool passed = false;
    host->StartRoutine([](bool* f, bool* p) -> Routine {
        // The predicate is true on the first check, so the routine passes without a Step. It holds
        // a pointer to the flag and would see later changes.
        co_await WaitUntil{[f] { return *f; }};
        *p = true;
    }(&flag, &passed));
    EXPECT_TRUE(passed);
    flag = true;
    int whileDone = 0;
    host->StartRoutine([](bool* f, int* d) -> Routine {
        co_await WaitWhile{[f] { return *f; }};
        *d = static_cast<int>(Time::FrameCount());
    }(&flag, &whileDone));
    // The flag holds the routine through frames 1 and 2 and is cleared before frame 3, where it
    // resumes.
    Step(2);
    flag = false;
    Step();
    EXPECT_EQ(whileDone, 3);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheUpdateStageOfTheSameFrame) {
    std::vector<uint64_t> seen;
    Step();
    host->StartRoutine([](std::vector<uint64_t>* s) -> Routine {
        co_await EndOfFrame{};
        s->push_back(Time::FrameCount());
        co_await EndOfFrame{};
        s->push_back(Time::FrameCount());
    }(&seen));
    Step(2);
    // Begun between frames: the coming frame's end; begun at an end of frame: the next one's.
    EXPECT_EQ(seen, (std::vector<uint64_t>{2, 3}));
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    int after = 0;
    // The first step runs before StartRoutine has returned the handle, so the routine reads it
    // through a pointer, and only after its first NextFrame.
    RoutineHandle* self = new RoutineHandle{};
    *self = host->StartRoutine([](Host* h, RoutineHandle* me, int* a) -> Routine {
        co_await NextFrame{};
        // The routine is stopped while its own code is running; it must not come back from the
        // next co_await, so the counter stays 0.
        h->StopRoutine(*me);
        co_await NextFrame{};
        ++*a;
    }(host, self, &after));
    Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self->IsRunning());
    delete self;
}

TEST_F(RoutineTest, StartedDuringTheStageIsCheckedFromTheNextOneOnEvenInAFreedSlot) {
    // A routine suspended on a plain awaitable is due in every routine slot; started from inside
    // the stage, into the slot of one stopped before it, it must not get a second step that frame.
    std::vector<uint64_t> steps;
    auto every = [](std::vector<uint64_t>* s) -> Routine {
        for (;;) {
            s->push_back(Time::FrameCount());
            co_await std::suspend_always{};
        }
    };
    RoutineHandle* spare = new RoutineHandle{};
    // This routine is started first and so is resumed ahead of the spare. In frame 1 it frees the
    // spare's slot and starts a new routine before the stage has got that far.
    host->StartRoutine([](Host* h, RoutineHandle* sp, std::vector<uint64_t>* s, decltype(every) ev) -> Routine {
        co_await NextFrame{};
        h->StopRoutine(*sp); // frees a slot after this one
        h->StartRoutine(ev(s));
    }(host, spare, &steps, every));
    *spare = host->StartRoutine([]() -> Routine { co_await WaitSeconds{100}; }());
    Step();
    // The single entry is the step made inside StartRoutine; a second one in the same frame would
    // give {1, 1}.
    EXPECT_EQ(steps, (std::vector<uint64_t>{1}));
    Step();
    EXPECT_EQ(steps, (std::vector<uint64_t>{1, 2}));
    delete spare;
}

TEST_F(RoutineTest, RoutinesDueTogetherResumeInTheOrderTheyWereStarted) {
    std::vector<char> order;
    auto named = [](std::vector<char>* o, char name) -> Routine {
        for (;;) {
            // Waiting comes before recording, so starting a routine adds nothing and each Step
            // adds one letter per live routine.
            co_await NextFrame{};
            o->push_back(name);
        }
    };
    RoutineHandle a = host->StartRoutine(named(&order, 'a'));
    RoutineHandle b = host->StartRoutine(named(&order, 'b'));
    host->StartRoutine(named(&order, 'c'));
    // d and e start after c, into the slots a and b leave.
    host->StopRoutine(a);
    host->StopRoutine(b);
    host->StartRoutine(named(&order, 'd'));
    host->StartRoutine(named(&order, 'e'));
    Step();
    // Going by slot would put d and e ahead of c; the order of starting decides.
    EXPECT_EQ(std::string(order.begin(), order.end()), "cde");
    // And again once more have come and gone in between.
    order.clear();
    host->StartRoutine(named(&order, 'f'));
    Step();
    EXPECT_EQ(std::string(order.begin(), order.end()), "cdef");
}
