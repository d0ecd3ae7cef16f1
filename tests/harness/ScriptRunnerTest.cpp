/*
 * Runs short scripts through a ScriptRunner against a fake host and a hand-driven frame loop, then
 * checks the input of each frame, the end status and the message. In Run, the runner feeds input
 * first, the result is recorded in seen, game time advances, and duringFrame then plays the game's
 * part by emitting trace events. An event emitted in frame n can therefore be matched at the start
 * of frame n + 1 at the earliest. Input, Time and Trace are static and shared by the tests, while
 * the host and the recorded frames are new for each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "harness/ScriptRunner.h"
#include "engine/diag/Trace.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

using app::Script;
using app::ScriptHost;
using app::ScriptRunner;
using engine::Input;
using engine::Trace;
using engine::Vec2;
using Status = ScriptRunner::Status;

namespace {

// Answers the runner from plain fields that a test sets beforehand or changes in duringFrame, and
// records what was asked of it.
class FakeHost : public ScriptHost {
public:
    std::map<std::string, Vec2> objects;
    std::vector<std::string> messages;
    std::vector<std::string> shots;
    // Runs inside SendHostMessage, so whatever it emits is raised while the host command is still
    // being carried out, before another frame starts.
    std::function<void(const std::string&)> onMessage;
    bool dialoguePlaying = false;
    bool screenshotsWork = true;
    int quits = 0;

    // The error text holds only the reason; the expected messages show the script position, the
    // command and the quoted name in front of it.
    bool LocateObject(const std::string& name, Vec2& at, std::string& error) override {
        auto it = objects.find(name);
        if (it == objects.end()) {
            error = "object not found";
            return false;
        }
        at = it->second;
        return true;
    }
    bool SendHostMessage(const std::string& object, const std::string& method, const std::string* arg,
                         std::string&) override {
        // A missing argument leaves out the last part, so "X|m" (none) stays distinct from "X|m|"
        // (an empty one).
        std::string m = object + "|" + method + (arg ? "|" + *arg : "");
        messages.push_back(m);
        if (onMessage) onMessage(m);
        return true;
    }
    // Only remembers the file name. The shot is recorded in FinishScreenshot, so a request and its
    // result can fail separately.
    bool RequestScreenshot(const std::string& file, std::string& error) override {
        if (!screenshotsWork) {
            error = "not available";
            return false;
        }
        pendingShot = file;
        return true;
    }
    bool FinishScreenshot(std::string& error) override {
        if (pendingShot == "unwritable.png") {
            error = "cannot write unwritable.png";
            return false;
        }
        // Tags the shot with the frame drawn last, which shows whether the runner finished it
        // after the right frame.
        shots.push_back(pendingShot + "@frame" + std::to_string(drawnFrame));
        return true;
    }
    std::string pendingShot;
    int drawnFrame = -1;
    bool QueryDialoguePlaying(bool& playing, std::string&) override {
        playing = dialoguePlaying;
        return true;
    }
    void RequestQuit() override { ++quits; }
};

// What the game saw in one frame.
struct Seen {
    Vec2 pointer;
    // down and up are edges that last one frame, while held stays true from the press until the
    // release.
    bool inWindow = true, down = false, held = false, up = false;
    bool spacePressed = false, spaceReleased = false, shiftHeld = false;
    std::string typed;
};

// Runs frames the way the application does: input edges cleared, script fed, then the frame.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Sixty steps make one game second, so the frame counts expected below are seconds times 60.
    static constexpr double kStep = 1.0 / 60.0;
    FakeHost host;
    std::vector<Seen> seen;
    // Called inside each frame with its index (0 = the first frame), after time advanced.
    std::function<void(int)> duringFrame;

    void SetUp() override {
        // The pointer state is static, so a test must not start with what an earlier one left
        // behind.
        Input::FeedPointerInWindow(true);
    }

    static Script Parse(const std::string& text) { return Script::Parse(text, "t.script"); }

    // Runs until the script stops or maxFrames pass; gives the number of frames run.
    int Run(ScriptRunner& runner, int maxFrames = 10000) {
        // A frame in which the runner stops is neither counted nor recorded, so the result equals
        // the number of entries added to seen. A second Run in the same test appends to seen but
        // counts its frames from 0 again. If maxFrames is reached, the status is still Running.
        int frame = 0;
        for (; frame < maxFrames; ++frame) {
            // Has to come before BeforeFrame: it clears the edges of the last frame, and in the
            // other order it would wipe out the input the runner has just fed.
            Input::BeginFrame();
            runner.BeforeFrame();
            if (runner.CurrentStatus() != Status::Running) break;
            Seen s;
            s.pointer = Input::PointerPosition();
            s.inWindow = Input::PointerInWindow();
            s.down = Input::PointerDown();
            s.held = Input::PointerHeld();
            s.up = Input::PointerUp();
            s.spacePressed = Input::KeyPressed("Space");
            s.spaceReleased = Input::KeyReleased("Space");
            s.shiftHeld = Input::KeyHeld("Left Shift");
            s.typed = Input::TypedText();
            seen.push_back(s);
            // Time advances before duringFrame, so events emitted there carry the new time, and
            // the runner meets them at its next BeforeFrame.
            engine::Time::BeginFrame(kStep);
            if (duringFrame) duringFrame(frame);
        }
        return frame;
    }
};

TEST_F(ScriptRunnerTest, PressAndReleaseTakeAFrameEach) {
    ScriptRunner runner(Parse("press\nrelease\nframes 1\n"), host);
    // One frame each for press, release and "frames 1"; the runner then finishes at the fourth
    // BeforeFrame, which is not counted.
    EXPECT_EQ(Run(runner), 3);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished);
    EXPECT_EQ(runner.ExitStatus(), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && !seen[1].held && seen[1].up);
    EXPECT_TRUE(!seen[2].down && !seen[2].up);
}

TEST_F(ScriptRunnerTest, ClickIsPointerThenPressThenRelease) {
    host.objects["Feed Button"] = Vec2(120, 45);
    ScriptRunner runner(Parse("pointer 5 6\nclick Feed Button\n"), host);
    // Frame 0 is the pointer command; the click takes frames 1 to 3: move, press, release. The
    // move has a frame to itself, so the game sees the pointer over the object before the button
    // goes down.
    EXPECT_EQ(Run(runner), 4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].pointer, Vec2(5, 6));
    EXPECT_EQ(seen[1].pointer, Vec2(120, 45));
    EXPECT_FALSE(seen[1].held);
    EXPECT_TRUE(seen[2].down);
    EXPECT_EQ(seen[2].pointer, Vec2(120, 45));
    EXPECT_TRUE(seen[3].up);
}

TEST_F(ScriptRunnerTest, PointerToAMissingObjectIsAScriptError) {
    ScriptRunner runner(Parse("wait 0.1\nclick Nowhere Button\npress\n"), host);
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Error);
    EXPECT_EQ(runner.ExitStatus(), 1);
    EXPECT_EQ(runner.Message(), "t.script:2: click Nowhere Button: 'Nowhere Button': object not found");
    // The failed lookup ends the script, so neither the click nor the press after it reaches the
    // input.
    for (const Seen& s : seen) EXPECT_FALSE(s.down);
}

TEST_F(ScriptRunnerTest, KeysAndWindowEdges) {
    ScriptRunner runner(Parse("key Space\nkey-down Left Shift\nleave-window\nenter-window\nkey-up Left Shift\n"), host);
    // "key" takes two frames, down and then up, and the other four commands take one each: 2 + 4 =
    // 6.
    EXPECT_EQ(Run(runner), 6);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen[0].spacePressed && !seen[0].spaceReleased);
    EXPECT_TRUE(seen[1].spaceReleased && !seen[1].spacePressed);
    EXPECT_FALSE(seen[1].shiftHeld);
    EXPECT_TRUE(seen[2].shiftHeld);
    EXPECT_FALSE(seen[3].inWindow);
    EXPECT_TRUE(seen[3].shiftHeld);
    EXPECT_TRUE(seen[4].inWindow);
    EXPECT_FALSE(seen[5].shiftHeld);
}

TEST_F(ScriptRunnerTest, TypeFeedsOneCodePointAFrame) {
    ScriptRunner runner(Parse("type A中 b\n"), host);
    // The text has four code points, the second of them three bytes long in UTF-8, so a count by
    // bytes would give six frames. The space inside the text is typed too.
    EXPECT_EQ(Run(runner), 4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].typed, "A");
    EXPECT_EQ(seen[1].typed, "中");
    EXPECT_EQ(seen[2].typed, " ");
    EXPECT_EQ(seen[3].typed, "b");
}

TEST_F(ScriptRunnerTest, WaitCountsGameTimeAndFramesCountFrames) {
    ScriptRunner runner(Parse("wait 1\npress\nframes 3\nrelease\nwait 0\n"), host);
    // The wait fills frames 0 to 59, the press is frame 60, "frames 3" covers 61 to 63 and the
    // release is frame 64. "wait 0" takes no frame.
    EXPECT_EQ(Run(runner), 60 + 1 + 3 + 1);
    EXPECT_TRUE(seen[60].down);
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(seen[i].held) << i;
    EXPECT_TRUE(seen[64].up);
}

TEST_F(ScriptRunnerTest, ExpectMatchesFieldsWholeAndWaits) {
    duringFrame = [](int frame) {
        if (frame == 5) Trace::Emit("sound", {{"id", std::string("buddy_voice_1")}, {"volume", 0.5}});
        if (frame == 9) Trace::Emit("kv", {{"op", std::string("set")}, {"key", std::string("Dead")}, {"value", int64_t{1}}});
    };
    // The sound comes in the frame with index 5, when time has advanced six steps: 6 / 60 = 0.1 s
    // and frame 6. Values are patterns, hence the escaped dots. The kv event also has an op field
    // that the script does not name, which does not prevent the match.
    ScriptRunner runner(Parse("expect sound id=buddy_voice_\\d volume=0\\.5 time=0\\.100000 frame=6\n"
                              "expect kv key=Dead value=1\n"
                              "press\n"),
                        host);
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished) << runner.Message();
    // The press follows the frame of the second match.
    ASSERT_EQ(seen.size(), 11u);
    // The second event comes in frame 9, is matched at the start of frame 10, and the press goes
    // out in that same frame.
    EXPECT_TRUE(seen[10].down);
}

TEST_F(ScriptRunnerTest, ExpectPatternsMustMatchTheWholeValue) {
    duringFrame = [](int frame) {
        if (frame == 1) Trace::Emit("sound", {{"id", std::string("buddy_voice_1")}});
    };
    // "buddy" matches only the start of the emitted id, so the event does not count and the expect
    // runs out.
    ScriptRunner runner(Parse("expect sound id=buddy within 0.5\n"), host);
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Failed);
    EXPECT_EQ(runner.ExitStatus(), 3);
    const std::string& m = runner.Message();
    // rfind with position 0 tests that the message starts with this text; what follows may vary.
    EXPECT_EQ(m.rfind("t.script:1: expect sound id=buddy within 0.5: no matching 'sound' event within 0.5 s", 0), 0u) << m;
    EXPECT_NE(m.find("buddy_voice_1"), std::string::npos) << "names the near miss: " << m;
}

// Patterns that backtracking matchers take exponential time or deep recursion on.
TEST_F(ScriptRunnerTest, HostilePatternsOnLongValuesEndQuickly) {
    duringFrame = [](int frame) {
        if (frame == 1) Trace::Emit("log", {{"text", std::string(50000, 'a')}});
    };
    ScriptRunner matches(Parse("expect log text=(a|b)*a within 1\n"), host);
    Run(matches);
    EXPECT_EQ(matches.CurrentStatus(), Status::Finished) << matches.Message();
    // Frames count from 0 again, so this runner gets the long value too. It holds no x, so the
    // expect must run out with status 3. No time is measured: a matcher that backtracks would show
    // as a hang or a crash.
    ScriptRunner never(Parse("expect log text=(.*)*x within 0.5\n"), host);
    Run(never);
    EXPECT_EQ(never.ExitStatus(), 3);
}

TEST_F(ScriptRunnerTest, ExpectTimesOutOnGameTime) {
    ScriptRunner runner(Parse("wait 0.5\nexpect quit within 1\npress\n"), host);
    int frames = Run(runner);
    EXPECT_EQ(runner.ExitStatus(), 3);
    // Half a second of waiting is 30 frames and the expect's own second another 60, so its
    // deadline counts from when it starts and not from the start of the script.
    EXPECT_EQ(frames, 30 + 60);
    EXPECT_NE(runner.Message().find("t.script:2:"), std::string::npos);
    for (const Seen& s : seen) EXPECT_FALSE(s.down);
}

TEST_F(ScriptRunnerTest, ExpectUnderStandingGameTimeStillTimesOut) {
    // As under the pause menu: game time stands still, and the deadline counts the frames.
    engine::Time::SetTimeScale(0);
    ScriptRunner runner(Parse("expect quit within 1\n"), host);
    int frames = Run(runner);
    // The time scale is global, so it is put back before anything else can run under a stopped
    // clock.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(runner.ExitStatus(), 3);
    EXPECT_NEAR(frames, 60, 2);
}

TEST_F(ScriptRunnerTest, ExpectSeesWhatTheClickCausedInItsLastFrame) {
    host.objects["Play Button"] = Vec2(10, 10);
    duringFrame = [](int) {
        if (Input::PointerDown()) Trace::Emit("touch", {});
        if (Input::PointerUp()) {
            Trace::Emit("button", {{"name", std::string("Play Button")}, {"state", std::string("pressed")}});
            Trace::Emit("sound", {{"id", std::string("button_press_chunk")}});
        }
    };
    // The click presses in frame 1 and releases in frame 2, and the expects run at the start of
    // frame 3. "within 0" allows no further frame, so all three events must already have been
    // kept, including the touch from the frame before the click's last one.
    ScriptRunner runner(Parse("click Play Button\n"
                              "expect touch within 0\n"
                              "expect button name=\"Play Button\" state=pressed within 0\n"
                              "expect sound id=button_press_chunk within 0\n"),
                        host);
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished) << runner.Message();
}

TEST_F(ScriptRunnerTest, ExpectSeesWhatAKeyCausedWhenItWentDown) {
    duringFrame = [](int) {
        if (Input::KeyPressed("Return")) Trace::Emit("promo", {{"code", std::string("HAT")}});
    };
    // Typing takes frames 0 to 2, and Return goes down in frame 3 and up in frame 4. The promo
    // event of frame 3 must still be visible when the expect runs in frame 5.
    ScriptRunner runner(Parse("type HAT\nkey Return\nexpect promo code=HAT within 0\n"), host);
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished) << runner.Message();

    // What happened during a wait is not the wait's doing: it is not seen by the next expect.
    seen.clear();
    duringFrame = [](int frame) {
        if (frame == 1) Trace::Emit("promo", {{"code", std::string("EARLY")}});
    };
    // The wait covers six frames, so the event of frame 1 falls inside it and the expect finds
    // nothing new.
    ScriptRunner late(Parse("wait 0.1\nexpect promo within 0.1\n"), host);
    Run(late);
    EXPECT_EQ(late.CurrentStatus(), Status::Failed);
}

TEST_F(ScriptRunnerTest, ConsecutiveExpectsDoNotReuseAnEarlierEvent) {
    duringFrame = [](int frame) {
        if (frame == 2) {
            Trace::Emit("dialogue", {{"name", std::string("intro")}, {"line", int64_t{1}}});
            Trace::Emit("dialogue", {{"name", std::string("intro")}, {"line", int64_t{0}}});
        }
    };
    // Line 0 came after line 1: expecting 0 then 1 must not match the earlier line 1.
    ScriptRunner runner(Parse("expect dialogue name=intro line=0\nexpect dialogue line=1 within 0.2\n"), host);
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Failed);
    EXPECT_NE(runner.Message().find("t.script:2:"), std::string::npos) << runner.Message();
}

TEST_F(ScriptRunnerTest, HostMessagesAndWhatTheyRaise) {
    host.onMessage = [](const std::string&) { Trace::Emit("host", {{"method", std::string("RebornVideo")}}); };
    ScriptRunner runner(Parse("host \"AD Manager\" Video_CallBack\n"
                              "expect host method=RebornVideo within 0\n"
                              "host ADManager setEmail \"a b\"\n"),
                        host);
    // Host messages and a matched expect take no frame: the event is raised and found within the
    // first BeforeFrame, so all three commands finish there.
    EXPECT_EQ(Run(runner), 0);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished) << runner.Message();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], "AD Manager|Video_CallBack");
    EXPECT_EQ(host.messages[1], "ADManager|setEmail|a b");
}

TEST_F(ScriptRunnerTest, IdleWaitsForDialogueToEnd) {
    host.dialoguePlaying = true;
    duringFrame = [this](int frame) {
        if (frame == 4) host.dialoguePlaying = false;
    };
    ScriptRunner runner(Parse("idle\npress\n"), host);
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished);
    // The dialogue ends during frame 4, the runner notices at the start of frame 5 and presses in
    // that frame, which makes six.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen[5].down);

    host.dialoguePlaying = true;
    duringFrame = nullptr;
    ScriptRunner stuck(Parse("idle within 0.25\n"), host);
    Run(stuck);
    EXPECT_EQ(stuck.ExitStatus(), 3);
    EXPECT_NE(stuck.Message().find("dialogue still playing after 0.25 s"), std::string::npos) << stuck.Message();
}

TEST_F(ScriptRunnerTest, QuitStopsTheScriptAndAsksTheGame) {
    ScriptRunner runner(Parse("quit\npress\n"), host);
    // The script ends as Finished before any frame runs, the press is never fed, and the host is
    // asked to quit once.
    EXPECT_EQ(Run(runner), 0);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(ScriptRunnerTest, ScreenshotIsOfTheFrameItRunsIn) {
    duringFrame = [this](int frame) { host.drawnFrame = frame; };
    ScriptRunner runner(Parse("frames 2\nscreenshot a.png\npress\n"), host);
    // After frames 0 and 1 the shot is requested before frame 2 and finished before frame 3 is
    // drawn, so it shows frame 2. The press follows in frame 3.
    EXPECT_EQ(Run(runner), 4);
    EXPECT_EQ(host.shots, std::vector<std::string>{"a.png@frame2"});
    EXPECT_TRUE(seen[3].down);

    // Here the request is accepted and finishing it fails, while the last case below is refused at
    // the request. Both end as a script error with status 1 and the host's own text.
    ScriptRunner unwritable(Parse("screenshot unwritable.png\n"), host);
    Run(unwritable);
    EXPECT_EQ(unwritable.ExitStatus(), 1);
    EXPECT_EQ(unwritable.Message(), "t.script:1: screenshot unwritable.png: cannot write unwritable.png");

    host.screenshotsWork = false;
    ScriptRunner failing(Parse("screenshot b.png\n"), host);
    Run(failing);
    EXPECT_EQ(failing.ExitStatus(), 1);
    EXPECT_EQ(failing.Message(), "t.script:1: screenshot b.png: not available");
}

TEST_F(ScriptRunnerTest, EmptyScriptFinishesAtOnce) {
    ScriptRunner runner(Parse("# nothing\n"), host);
    EXPECT_EQ(Run(runner), 0);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished);
    // Running out of commands finishes the script but, unlike "quit", does not ask the game to
    // stop.
    EXPECT_EQ(host.quits, 0);
}

TEST_F(ScriptRunnerTest, FirstExpectSeesEventsFromBeforeTheFirstFrame) {
    ScriptRunner runner(Parse("expect scene name=Main within 0\n"), host);
    // Emitted once the runner exists but before its first BeforeFrame; with "within 0" the event
    // must already be on hand at that first call.
    Trace::Emit("scene", {{"name", std::string("Main")}});
    Run(runner);
    EXPECT_EQ(runner.CurrentStatus(), Status::Finished) << runner.Message();
}

} // namespace
