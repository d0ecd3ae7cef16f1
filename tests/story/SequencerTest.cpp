/*
 * Plays small sequences in stepped game time and checks when, and whether, each one hands over to
 * the next object. A test sequencer waits, speaks or does neither, then notes the game time at
 * which its steps ended. The fixture makes `next` inactive and gives it to every sequencer as its
 * target, so a hand-over shows as `next` turning active. The tests compare that moment with the
 * noted time, the configured wait and the fixed pause.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../dialogue/DialogueFixture.h"
#include "LogCapture.h"
#include "buddy/DeathHandler.h"
#include "story/Sequencer.h"

namespace {

// A sequence whose steps are a wait and, optionally, a dialogue event of a few lines.
class TestSequencer : public Sequencer {
public:
    float stepSeconds = 0;
    bool speak = false;
    // Empty until the last step has run, so a sequence that was cut short can be told from one
    // that ended at time 0.
    std::optional<double> stepsEnded;

    // AddDialogueEvent does not hold up the coroutine: the end time is taken while the lines are
    // still to be spoken. With stepSeconds at 0 no wait is made at all.
    engine::Routine Sequence() override {
        if (stepSeconds > 0) co_await engine::WaitSeconds{stepSeconds};
        if (speak) AddDialogueEvent(0);
        stepsEnded = engine::Time::GameTime();
    }
};

class SequencerTest : public DialogueFixture {
protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        handler = engine::GameObject::Create("Dialogue Handler")->AddComponent<DialogueHandler>();
        handler->dialogueText = display;
        next = engine::GameObject::Create("Next");
        next->SetActive(false);
    }

    // The active flag is set before the component is added, so a link made inactive does not start
    // early. Tests that need another target than `next` overwrite it before the first step.
    TestSequencer* AddSequencer(const char* name, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(active);
        auto* s = object->AddComponent<TestSequencer>();
        s->activateWhenComplete = next;
        return s;
    }

    // Both languages get the same lines, so the talk has the same text whichever one is in use.
    static std::shared_ptr<DialogueEvent> Lines(int count) {
        auto e = std::make_shared<DialogueEvent>();
        e->SetName("talk");
        std::vector<std::string> lines(count, "Hm, hm.");
        e->SetLines(Language::English, lines);
        e->SetLines(Language::Chinese, lines);
        return e;
    }

    // Steps until `next` is active; the game time then, or nothing within `seconds`.
    std::optional<double> TimeNextActive(double seconds = 20) {
        // StepUntil gives -1 on a timeout, so the test is for >= 0: a game time of 0 is a valid
        // answer.
        const double at = StepUntil([&] { return next->ActiveSelf(); }, seconds, kStep);
        return at >= 0 ? std::optional(at) : std::nullopt;
    }

    DialogueHandler* handler = nullptr;
    engine::GameObject* next = nullptr;
};

TEST_F(SequencerTest, HandsOverAfterItsStepsTheWaitAndTheFixedPause) {
    struct Case {
        float stepSeconds;
        float waitBeforeNext;
    } cases[] = {{0, 0}, {0, 2}, {1, 0}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "steps " << c.stepSeconds << " s, waitBeforeNext " << c.waitBeforeNext);
        // Every case starts over with a new scene and clock; `handler` and `next` are replaced
        // too, so no pointer from the previous case may be kept.
        SetUp();
        TestSequencer* s = AddSequencer("Sequence");
        s->stepSeconds = c.stepSeconds;
        s->waitBeforeNext = c.waitBeforeNext;
        std::optional<double> at = TimeNextActive();
        ASSERT_TRUE(at && s->stepsEnded);
        // For steps of 1 s and a wait of 2 s, the hand-over is due 2 s plus the pause after the
        // steps end. Waits end on a frame, hence the two frames of slack above; the 1e-6 below
        // absorbs rounding.
        double expected = *s->stepsEnded + c.waitBeforeNext + Sequencer::HAND_OVER_PAUSE;
        EXPECT_GE(*at, expected - 1e-6);
        EXPECT_LE(*at, expected + 2 * kStep);
        TearDown();
    }
}

TEST_F(SequencerTest, WaitsForTheBuddyToStopTalkingBeforeTheFixedPause) {
    TestSequencer* s = AddSequencer("Sequence");
    s->dialogueEvents = {Lines(3)};
    s->speak = true;
    s->waitBeforeNext = 0.1f;
    std::optional<double> quietSince;
    double end = engine::Time::GameTime() + 30;
    while (!next->ActiveSelf() && engine::Time::GameTime() < end) {
        Step(1, kStep);
        // The handler is also quiet before the talk begins, so silence counts only once the steps
        // have ended. Only the first quiet frame is kept.
        if (!quietSince && handler->NoDialoguePlaying() && s->stepsEnded) quietSince = engine::Time::GameTime();
    }
    ASSERT_TRUE(next->ActiveSelf());
    ASSERT_TRUE(quietSince);
    // Three lines take far longer than waitBeforeNext: the talking is what held the hand-over.
    EXPECT_GT(*quietSince, *s->stepsEnded + 1);
    EXPECT_GE(engine::Time::GameTime(), *quietSince + Sequencer::HAND_OVER_PAUSE - 1e-6);
}

TEST_F(SequencerTest, ChainRunsEachLinkOnceInSceneOrder) {
    TestSequencer* first = AddSequencer("First");
    TestSequencer* second = AddSequencer("Second", false);
    // Replaces the default target: the first link now wakes the second, and only the second wakes
    // `next`.
    first->activateWhenComplete = &second->gameObject();
    second->activateWhenComplete = next;
    first->stepSeconds = second->stepSeconds = 0.3f;
    Step(3, kStep);
    EXPECT_FALSE(second->Started()); // inactive objects wait for their turn
    std::optional<double> at = TimeNextActive();
    ASSERT_TRUE(at && first->stepsEnded && second->stepsEnded);
    EXPECT_GE(*second->stepsEnded, *first->stepsEnded + Sequencer::HAND_OVER_PAUSE + 0.3 - 1e-6);
    EXPECT_TRUE(first->gameObject().ActiveSelf()); // a finished link stays active

    // Switching a finished link off and on again does not replay it.
    double secondEnded = *second->stepsEnded;
    second->gameObject().SetActive(false);
    second->gameObject().SetActive(true);
    // A replay would need only 0.3 s to overwrite stepsEnded, so 2 s would reveal it.
    StepSeconds(2, kStep);
    EXPECT_EQ(*second->stepsEnded, secondEnded);
}

TEST_F(SequencerTest, EndsQuietlyWithNoNextObjectOrAMissingOne) {
    TestSequencer* empty = AddSequencer("Empty");
    empty->activateWhenComplete = nullptr;
    TestSequencer* gone = AddSequencer("Gone");
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    doomed->SetActive(false);
    gone->activateWhenComplete = doomed;
    // The target is destroyed after it was assigned, so the sequencer reaches its hand-over with a
    // reference to an object that is gone.
    engine::Object::DestroyImmediate(doomed);
    StepSeconds(2, kStep);
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_TRUE(empty->stepsEnded && gone->stepsEnded);
}

TEST_F(SequencerTest, DeactivatingMidSequenceStopsItForGood) {
    TestSequencer* s = AddSequencer("Sequence");
    s->stepSeconds = 1;
    // Half of the 1 s wait has passed here. Neither a resumed nor a restarted wait may reach the
    // end of the steps afterwards.
    StepSeconds(0.5, kStep);
    s->gameObject().SetActive(false);
    StepSeconds(0.5, kStep);
    s->gameObject().SetActive(true);
    EXPECT_FALSE(TimeNextActive(5));
    EXPECT_FALSE(s->stepsEnded);
}

TEST_F(SequencerTest, AMissingDialogueEntryIsLoggedAndPlaysNothing) {
    LogCapture log;
    TestSequencer* s = AddSequencer("Sequence");
    s->speak = true; // asks for entry 0 of an empty list
    // One frame is enough: without a wait the sequence asks for its entry at once.
    Step(1, kStep);
    EXPECT_TRUE(handler->NoDialoguePlaying());
    EXPECT_TRUE(log.AnyErrorContains("no dialogue event 0"));
    EXPECT_TRUE(TimeNextActive(2)); // the chain goes on
}

} // namespace
