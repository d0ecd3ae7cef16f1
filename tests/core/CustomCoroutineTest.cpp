/*
 * Checks delayed, conditional and flickering callbacks, which a shared runner object carries out
 * as frames advance. The tests start a routine, step the engine by known amounts and look at flags
 * or at a list of timed calls. Since the runner belongs to the scene, a reload ends whatever is
 * pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CustomCoroutine.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class CustomCoroutineTest : public EngineFixture {
protected:
    std::vector<std::pair<std::string, double>> calls;
    double start = 0;
    void Record(const std::string& what) { calls.emplace_back(what, engine::Time::GameTime() - start); }
    void Begin() {
        Step(1, 0.05);
        start = engine::Time::GameTime();
    }
};

} // namespace

TEST_F(CustomCoroutineTest, FlickerAlternatesThenSettlesAndCallsBack) {
    struct Case {
        bool startOn, endOn;
        int iterations;
        std::vector<std::string> expected;
    } cases[] = {
        {false, true, 3, {"off", "on", "off", "on", "off", "on", "on", "done"}},
        {true, true, 2, {"on", "off", "on", "off", "on", "done"}},
        {true, false, 0, {"off", "done"}},
    };
    for (const Case& c : cases) {
        SetUp();
        calls.clear();
        Begin();
        // Each iteration makes one call of each kind, then the end state and the callback follow:
        // three iterations from off give 2 x 3 = 6 alternating calls, then on and done.
        CustomCoroutine::FlickerSequence([&] { Record("on"); }, [&] { Record("off"); }, c.startOn, c.endOn, 0.1f,
                                         c.iterations, [&] { Record("done"); });
        StepSeconds(1.0, 0.05);
        std::vector<std::string> names;
        for (auto& [n, t] : calls) names.push_back(n);
        EXPECT_EQ(names, c.expected);
        // Each call lands on its 0.1 s beat; the last two together at 2 * iterations * interval.
        for (size_t i = 0; i + 1 < calls.size(); ++i)
            EXPECT_NEAR(calls[i].second, 0.1 * std::min<size_t>(i, 2 * c.iterations), 1e-6) << i;
        TearDown();
    }
}

TEST_F(CustomCoroutineTest, WaitThenExecuteTable) {
    Begin();
    bool zero = false, negative = false, scaled = false, real = false;
    // Neither a zero nor a negative delay runs the action inside the call; both wait for the next
    // frame.
    CustomCoroutine::WaitThenExecute(0, [&] { zero = true; });
    CustomCoroutine::WaitThenExecute(-1, [&] { negative = true; });
    EXPECT_FALSE(zero);
    Step();
    EXPECT_TRUE(zero);
    EXPECT_TRUE(negative);
    engine::Time::SetTimeScale(0);
    CustomCoroutine::WaitThenExecute(1, [&] { scaled = true; }, false);
    CustomCoroutine::WaitThenExecute(1, [&] { real = true; }, true);
    Step(70);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
}

TEST_F(CustomCoroutineTest, AReloadEndsPendingActionsAndANewRunnerIsMade) {
    bool ran = false;
    // This reference turns false once the reload destroys the runner, which shows that the later
    // Instance is a new one.
    engine::Ref<CustomCoroutine> first(CustomCoroutine::Instance());
    CustomCoroutine::WaitThenExecute(0.5f, [&] { ran = true; });
    engine::SceneManager::ReloadActiveScene();
    StepSeconds(1);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(first);
    EXPECT_NE(CustomCoroutine::Instance(), nullptr);
}

TEST_F(CustomCoroutineTest, ConditionWaitsAndUnsetActionsDoNothing) {
    EXPECT_FALSE(CustomCoroutine::WaitOnCondition([] { return false; }).IsRunning()) << "ends at once";
    bool flag = false, ran = false;
    // This call waits while its condition holds, the one below until its condition holds, so a
    // single flag releases both.
    engine::RoutineHandle h = CustomCoroutine::WaitOnCondition([&] { return !flag; });
    CustomCoroutine::WaitOnConditionThenExecute([&] { return flag; }, [&] { ran = true; });
    CustomCoroutine::WaitOnConditionThenExecute([&] { return true; }, nullptr);
    CustomCoroutine::WaitThenExecute(0, nullptr);
    // A missing condition does not count as met, or ran would already be true at the check two
    // frames on.
    CustomCoroutine::WaitOnConditionThenExecute(nullptr, [&] { ran = true; });
    Step(2);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_FALSE(ran);
    flag = true;
    Step(2);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(h.IsRunning());
}
