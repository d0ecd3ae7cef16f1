/*
 * Checks how long the pointer must be off the game window before a remark is made, and how the
 * checker moves on to the next one. The fixture opens a small off-screen window and sets a
 * callback that logs the index asked for and accepts those below 3. Tests switch the in-window
 * flag with Enter and Leave, then run frames; an Enter needs a Step after it, or the checker never
 * sees the pointer return.
 */
#include <gtest/gtest.h>

#include "core/GameStatus.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "interaction/MousePosChecker.h"
#include "support/EngineFixture.h"

namespace {

// An off-screen window of 320x200 and a checker with three remarks to say.
class MousePosCheckerTest : public EngineFixture {
protected:
    MousePosChecker* checker = nullptr;
    std::vector<int32_t> said; // every remark asked for

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Window::Options options;
        options.width = 320;
        options.height = 200;
        options.headless = true;
        ASSERT_TRUE(engine::Window::Open(options));
        checker = engine::GameObject::Create("Pointer Checker")->AddComponent<MousePosChecker>();
        // The answer decides whether the index moves on: 0, 1 and 2 are accepted, while 3 is
        // refused and the index stays at 3.
        checker->remarkDue = [this](int32_t index) {
            said.push_back(index);
            return index < 3;
        };
        engine::Input::FeedPointerPosition({100, 100});
        Enter(); // the pointer's whereabouts outlive an input reset
    }
    void TearDown() override {
        engine::Window::Close();
        EngineFixture::TearDown();
    }

    void Leave() { engine::Input::FeedPointerInWindow(false); }
    void Enter() { engine::Input::FeedPointerInWindow(true); }
};

} // namespace

TEST_F(MousePosCheckerTest, BothEdgesOfTheWindowCountAsOver) {
    const struct {
        float x, y;
        bool over;
    } cases[] = {{0, 0, true}, {320, 200, true}, {160, 100, true}, {-1, 100, false},
                 {321, 100, false}, {100, -1, false}, {100, 201, false}};
    for (const auto& c : cases) {
        engine::Input::FeedPointerPosition({c.x, c.y});
        EXPECT_EQ(MousePosChecker::MouseOverGameWindow(), c.over) << c.x << ", " << c.y;
    }
    // Back to a point inside, so the false below comes from the in-window flag alone.
    engine::Input::FeedPointerPosition({100, 100});
    Leave();
    EXPECT_FALSE(MousePosChecker::MouseOverGameWindow());
}

TEST_F(MousePosCheckerTest, NothingIsSaidBeforeThePointerWasOverTheWindow) {
    // No frame has run since SetUp's Enter, so the checker has not yet seen the pointer inside.
    Leave();
    StepSeconds(10);
    EXPECT_EQ(checker->dialogueEventIndex, 0);
}

TEST_F(MousePosCheckerTest, EachAbsenceNeedsLongerAndPlaysOneRemark) {
    Step();
    Leave();
    StepSeconds(2.9);
    EXPECT_EQ(checker->dialogueEventIndex, 0);
    StepSeconds(1.1);
    EXPECT_EQ(checker->dialogueEventIndex, 1);
    StepSeconds(10); // one remark an absence
    EXPECT_EQ(checker->dialogueEventIndex, 1);

    // The second needs more than 5 s; a short absence resets the timer.
    Enter();
    Step();
    Leave();
    StepSeconds(4);
    Enter();
    Step();
    EXPECT_EQ(checker->secondsMouseOutOfWindow, 0);
    Leave();
    // If absences added up, 4 + 4.9 = 8.9 s would pass the 5 s limit. Counted from zero, 4.9 s
    // stays silent and 5.1 s speaks.
    StepSeconds(4.9);
    EXPECT_EQ(checker->dialogueEventIndex, 1);
    StepSeconds(0.2);
    EXPECT_EQ(checker->dialogueEventIndex, 2);

    // The third after 7 s, and then the list is used up.
    for (int absence = 0; absence < 3; ++absence) {
        // The first of these absences takes the index from 2 to 3; the other two find no remark
        // and leave it there.
        Enter();
        Step();
        Leave();
        StepSeconds(7.2);
    }
    EXPECT_EQ(checker->dialogueEventIndex, 3);
}

TEST_F(MousePosCheckerTest, AfterTheWindowShrankOrTheHolidayTheTimerStands) {
    Step();
    GameStatus::shrunkWindow = true;
    Leave();
    // 5 s is enough for the first remark, so the silence comes from the flag. The two flags are
    // raised one at a time to test each alone.
    StepSeconds(5);
    EXPECT_EQ(checker->secondsMouseOutOfWindow, 0);
    GameStatus::shrunkWindow = false;
    GameStatus::didHoliday = true;
    StepSeconds(5);
    EXPECT_EQ(checker->dialogueEventIndex, 0);
}

// Past the remarks there are, none is asked for again; no index outside them is asked for.
TEST_F(MousePosCheckerTest, NothingReadsPastTheRemarks) {
    Step();
    for (int absence = 0; absence < 4; ++absence) {
        Enter();
        Step();
        Leave();
        StepSeconds(9.2);
    }
    EXPECT_EQ(checker->dialogueEventIndex, 3);
    EXPECT_EQ(said.back(), 3) << "the fourth absence asks, and is told there is none";
    // 40 may be asked for and is refused. -1 must be stopped before the callback, whose `index <
    // 3` would accept it.
    for (int32_t index : {40, -1}) {
        said.clear();
        checker->dialogueEventIndex = index;
        Enter();
        Step();
        Leave();
        StepSeconds(9);
        EXPECT_EQ(checker->dialogueEventIndex, index);
        if (index < 0) EXPECT_TRUE(said.empty());
    }
}
